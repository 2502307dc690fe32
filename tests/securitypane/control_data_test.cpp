// The control data table over the security panel's PPD-bound controls:
// values as PPD choices, check boxes by choice name, radio groups, items,
// enabling, filling from the PPD, and the job ticket.
#include "securitypane/framework/control_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework_fixture.h"
#include "pdk/file_url.h"
#include "securitypane/framework/job_ticket.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using namespace securityframework;
using frameworktest::Dialog;
using frameworktest::fixturePPD;
using frameworktest::mainPPD;

// The panel's PPD-bound controls: print mode, two check boxes, the print
// mode label.
struct Controls {
  // Pop-up bound to PrintModeTLQ770. With the main PPD, the table fills it with four items. Each
  // item's title is the choice text and its represented object is the choice keyword.
  pdk::PopUpButton printMode;
  // Check box for ZNAuthenticationTLQ770. Its title comes from the option text, for example "User
  // Authentication". Its states map to the choices named True and False.
  pdk::Button authentication{pdk::Button::Style::CheckBox};
  pdk::Button sectionManagement{pdk::Button::Style::CheckBox};
  // Shares the key PrintModeTLQ770 with the pop-up. As a static text it gets no choice record,
  // only the option text with a colon ("Print Mode:").
  pdk::TextField printModeLabel;

  // The IDs are what the tests look up with t[...]. Row order is the table's index order, so index
  // 3 is the label. The rows point into this Controls, so it must outlive any table made from
  // them.
  std::vector<PDEControlSource> rows() {
    return {{400, &printMode, kControlKindPopupButton, "PrintModeTLQ770"},
            {401, &authentication, kControlKindCheckBox, "ZNAuthenticationTLQ770"},
            {402, &sectionManagement, kControlKindCheckBox, "ZNSectionManagementTLQ770"},
            {450, &printModeLabel, kControlKindStaticText, "PrintModeTLQ770"}};
  }
};

// A table over `controls` for the PPD of `dialog`, filled from the PPD.
struct Table {
  // Every record is set to start enabled before the controls are filled. A record left with
  // InitEnable false gets hidden by CTblUISetByPPD, as the hiding test below shows, and the other
  // tests would then see hidden controls.
  Table(Controls& controls, Dialog& dialog) {
    auto rows = controls.rows();
    // 0 is success; a null source array gives -50.
    EXPECT_EQ(CTblCreate(&table, rows.data(), static_cast<int16_t>(rows.size()), dialog.host.ppd), 0);
    for (auto& record : table->records) record.InitEnable = true;
    // No key entries are passed, so no related controls follow any other.
    CTblUISetByPPD(table, dialog.host.ppd, nullptr);
  }
  // CTblRelease also resets the handle to nullptr, and it does nothing on a null handle.
  ~Table() { CTblRelease(&table); }
  // Unknown IDs give nullptr, for example 999.
  PDEControlData* operator[](int32_t id) { return PDEControlDataGetByID(table, id); }
  PDEControlDataTblRef table = nullptr;
};

TEST(ControlTable, CreateBindsEachRowToItsOption) {
  Dialog dialog(mainPPD());
  Controls c;
  Table t(c, dialog);
  // One record per row, label included.
  ASSERT_EQ(PDEControlDataTblGetCount(t.table), 4);
  EXPECT_EQ(PDEControlDataKind(t[400]), kControlKindPopupButton);
  EXPECT_EQ(PDEControlDataControl(t[401]), &c.authentication);
  EXPECT_STREQ(PDEControlDataKey(t[402]), "ZNSectionManagementTLQ770");
  // The pop-up's PPD info carries the four print mode choices.
  EXPECT_EQ(PPDUIOptionGetItemCount(PDEControlDataPPDInfo(t[400])), 4);
  EXPECT_TRUE(PDEControlDataPPDInfo(t[401]));
  // A static text never carries choices.
  EXPECT_FALSE(PDEControlDataPPDInfo(t[450]));
  // Items the framework disables must stay so.
  EXPECT_FALSE(c.printMode.autoenablesItems);

  // 402 for a bound control and -1 for one not in the table. A null table gives 0 rather than -1.
  EXPECT_EQ(CTblGetID(t.table, &c.sectionManagement), 402);
  pdk::Button stranger;
  EXPECT_EQ(CTblGetID(t.table, &stranger), -1);
  EXPECT_EQ(CTblGetID(nullptr, &stranger), 0);
  // Indexes are 0-based: 3 is the last of four rows, and 4 is past the end.
  EXPECT_EQ(PDEControlDataGetByIndex(t.table, 3), t[450]);
  EXPECT_EQ(PDEControlDataGetByIndex(t.table, 4), nullptr);
  EXPECT_EQ(PDEControlDataGetByID(t.table, 999), nullptr);
}

// Without a record, the ID reads 0 while the kind and the values read -1 and InitEnable reads
// false.
TEST(ControlTable, MissingRecordAnswersNoneValues) {
  EXPECT_EQ(PDEControlDataID(nullptr), 0);
  EXPECT_EQ(PDEControlDataKind(nullptr), -1);
  EXPECT_EQ(PDEControlDataValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataDefValue(nullptr), -1);
  EXPECT_EQ(PDEControlDataMinValue(nullptr), -1);
  EXPECT_FALSE(PDEControlDataInitEnable(nullptr));
  EXPECT_EQ(PDEControlDataGetIntValue(nullptr, true), -1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(nullptr), std::nullopt);
  EXPECT_EQ(PDEControlDataTblGetCount(nullptr), 0);
  PDEControlDataTblRef table = nullptr;
  // A null source fails with -50 even when the count is 2. The handle stays null, so the release
  // after it frees nothing.
  EXPECT_EQ(CTblCreate(&table, nullptr, 2, nullptr), -50);
  CTblRelease(&table);  // nothing to free
}

// The table constructor alone fills these controls.
TEST(ControlTable, FillingFromThePPD) {
  Dialog dialog(mainPPD());
  Controls c;
  Table t(c, dialog);
  ASSERT_EQ(c.printMode.numberOfItems(), 4);
  // Item 1 shows the choice text while its represented object keeps the keyword "Secure".
  EXPECT_EQ(c.printMode.items()[1].title, "Secure Print");
  EXPECT_EQ(c.printMode.items()[1].representedObject.asString(), "Secure");
  EXPECT_EQ(c.authentication.title(), "User Authentication");
  EXPECT_EQ(c.printModeLabel.stringValue(), "Print Mode:");
}

// The table is built by hand so that record 400 keeps InitEnable false while the other three start
// enabled.
TEST(ControlTable, ControlsThatDoNotStartEnabledAreHiddenWithTheirRelatedControls) {
  Dialog dialog(mainPPD());
  Controls c;
  auto rows = c.rows();
  PDEControlDataTblRef table = nullptr;
  CTblCreate(&table, rows.data(), 4, dialog.host.ppd);
  PDEControlDataGetByID(table, 401)->InitEnable = true;
  PDEControlDataGetByID(table, 402)->InitEnable = true;
  PDEControlDataGetByID(table, 450)->InitEnable = true;
  // Related IDs end with -1. The count 1 matches the one ID before it.
  const int32_t labelIDs[] = {450, -1};
  const UIConstraintsRelatedControls related{1, labelIDs};
  // The list ends with an entry holding an empty key, ID 0 and no related controls.
  const UIConstraintsKeyEntry keys[] = {{"PrintModeTLQ770", 400, &related}, {"", 0, nullptr}};
  // The pop-up is hidden because it does not start enabled. Label 450 is hidden with it although
  // its own InitEnable is true; the unrelated check box stays shown.
  CTblUISetByPPD(table, dialog.host.ppd, keys);
  EXPECT_TRUE(c.printMode.isHidden());
  EXPECT_TRUE(c.printModeLabel.isHidden());  // follows the pop-up
  EXPECT_FALSE(c.authentication.isHidden());
  CTblRelease(&table);
  // Release leaves the caller's handle null.
  EXPECT_EQ(table, nullptr);
}

// This PPD has no PrintModeTLQ770, so record 400 gets no PPD info, and the pop-up stays empty and
// hidden.
TEST(ControlTable, PrintModeMissingFromThePPD) {
  Dialog dialog(fixturePPD("no_print_mode.ppd"));
  Controls c;
  Table t(c, dialog);
  EXPECT_FALSE(PDEControlDataPPDInfo(t[400]));
  EXPECT_TRUE(c.printMode.isHidden());
  EXPECT_EQ(c.printMode.numberOfItems(), 0);
  // Without choices the pop-up has no value and no PPD choice.
  EXPECT_EQ(PDEControlDataGetIntValue(t[400], false), -1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(t[400]), std::nullopt);
  // Setting a keyword has nothing to select, so the selection stays at -1. The label, whose option
  // is missing too, stays empty.
  PDEControlDataSetPPDValueString(t[400], "Secure");
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), -1);
  EXPECT_EQ(c.printModeLabel.stringValue(), "");
}

// The Boolean picks the numbering. With index 1 selected, false reads the 1-based choice number 2
// and true reads the 0-based index 1.
TEST(PopUpRecord, ValueAsChoiceNumberIndexAndKey) {
  Dialog dialog(mainPPD());
  Controls c;
  Table t(c, dialog);
  c.printMode.selectItemAtIndex(1);
  EXPECT_EQ(PDEControlDataGetIntValue(t[400], false), 2);
  EXPECT_EQ(PDEControlDataGetIntValue(t[400], true), 1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(t[400]), "Secure");

  // Choice number 3 selects index 2.
  PDEControlDataSetIntValue(t[400], 3, false);
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), 2);
  // Keyword lookup ignores case, so "stored" selects "Stored" at index 3.
  PDEControlDataSetPPDValueString(t[400], "stored");
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), 3);
  // A key that is not a choice selects the PPD default.
  PDEControlDataSetPPDValueString(t[400], "Shredded");
  // "Shredded" names no choice, so the PPD default Normal at index 0 is selected.
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), 0);
}

// Items are numbered from 1, and 0 is treated as 1.
TEST(PopUpRecord, ItemNumbersZeroAndOneAddressTheFirstItem) {
  Dialog dialog(mainPPD());
  Controls c;
  Table t(c, dialog);
  EXPECT_EQ(PDEControlDataItemGetCount(t[400]), 4);
  // Disabling item 0 disables the first item, which also reads back as item 1.
  PDEControlDataItemSetEnabled(t[400], 0, false);
  EXPECT_FALSE(PDEControlDataItemIsEnabled(t[400], 1));
  EXPECT_FALSE(c.printMode.items()[0].enabled);
  PDEControlDataItemSetEnabled(t[400], 1, true);
  EXPECT_TRUE(PDEControlDataItemIsEnabled(t[400], 0));
  // Item 4 is the last menu entry, items()[3].
  PDEControlDataItemSetEnabled(t[400], 4, false);
  EXPECT_FALSE(c.printMode.items()[3].enabled);
  EXPECT_FALSE(PDEControlDataItemIsEnabled(t[400], 5));  // no such item
  // A check box has no items: it reports them disabled and counts -1.
  EXPECT_FALSE(PDEControlDataItemIsEnabled(t[401], 1));  // check boxes have no items
  EXPECT_EQ(PDEControlDataItemGetCount(t[401]), -1);

  // CCGetPopupButtonItemState returns the item count (4) and resizes the vector to it. The last
  // flag is false because item 4 was disabled above. A null pop-up gives -1.
  std::vector<bool> flags(1);  // too small: grows to the item count
  EXPECT_EQ(CCGetPopupButtonItemState(&c.printMode, 0, &flags), 4);
  EXPECT_EQ(flags, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(CCGetPopupButtonItemState(nullptr, 0, &flags), -1);
}

// Both orders of the Boolean choices: ticking writes "True", clearing "False".
class CheckBoxByName : public ::testing::TestWithParam<const char*> {};

// Runs once for each PPD of the instantiation below.
TEST_P(CheckBoxByName, StatesAreTheChoicesTrueAndFalse) {
  Dialog dialog(fixturePPD(GetParam()));
  Controls c;
  Table t(c, dialog);
  PDEControlData* box = t[401];

  // The PPD default "False" starts the box off.
  mInitControlDetailInfo(box, false);
  EXPECT_EQ(PDEControlDataDefValue(box), 0);
  PDEControlDataSetDefaultSetting(box);
  EXPECT_EQ(c.authentication.state(), 0);

  // State 1 reads "True" whichever position True holds among the choices.
  c.authentication.setState(1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(box), "True");
  // Writing the ticket stores the keyword in the "Office" printer's settings dictionary and also
  // marks that choice in the PPD.
  UpdateTicketWithPDEControl(box, &dialog.session);
  EXPECT_EQ(dialog.host.printerDict().get("ZNAuthenticationTLQ770").asString(), "True");
  EXPECT_TRUE(dialog.host.marked("ZNAuthenticationTLQ770", "True"));

  c.authentication.setState(0);
  EXPECT_EQ(PDEControlDataGetPPDValueString(box), "False");
  // This entry point writes the same two places as UpdateTicketWithPDEControl.
  PDECustomSetJobTicketWithArgument(box, &dialog.session);
  EXPECT_EQ(dialog.host.printerDict().get("ZNAuthenticationTLQ770").asString(), "False");
  EXPECT_TRUE(dialog.host.marked("ZNAuthenticationTLQ770", "False"));

  // Setting by keyword maps back to the box state.
  PDEControlDataSetPPDValueString(box, "True");
  EXPECT_EQ(c.authentication.state(), 1);
  PDEControlDataSetPPDValueString(box, "False");
  EXPECT_EQ(c.authentication.state(), 0);
}

// The two PPDs list True and False in opposite orders.
INSTANTIATE_TEST_SUITE_P(BooleanOrders, CheckBoxByName,
                         ::testing::Values("security_options.ppd", "booleans_false_first.ppd"));

// This PPD lacks the option, so the record has no choices and the box no title.
TEST(CheckBoxRecord, WithoutChoicesTrueSelectsAndAnythingElseClears) {
  Dialog dialog(fixturePPD("no_authentication.ppd"));
  Controls c;
  Table t(c, dialog);
  PDEControlData* box = t[401];
  ASSERT_FALSE(PDEControlDataPPDInfo(box));
  EXPECT_EQ(c.authentication.title(), "");  // no option text to show
  // Only the exact text "True" ticks the box. Lowercase "true", "On" and the empty text all clear
  // it, and reading back then gives "False".
  PDEControlDataSetPPDValueString(box, "True");
  EXPECT_EQ(c.authentication.state(), 1);
  EXPECT_EQ(PDEControlDataGetPPDValueString(box), "True");
  for (const char* other : {"False", "true", "On", ""}) {
    c.authentication.setState(1);
    PDEControlDataSetPPDValueString(box, other);
    EXPECT_EQ(c.authentication.state(), 0) << other;
    EXPECT_EQ(PDEControlDataGetPPDValueString(box), "False") << other;
  }
}

// A radio group bound to the print mode, in a given shape.
struct RadioGroup {
  // The shape is set before CTblCreate. One row addresses cells by column, one column by row, and
  // any other shape has no items.
  RadioGroup(Dialog& dialog, int rows, int columns) {
    matrix.renewRows(rows, columns);
    // ID 410 lies outside the Controls rows; the record is found by it right after creation.
    const PDEControlSource source[] = {{410, &matrix, kControlKindRadioGroup, "PrintModeTLQ770"}};
    CTblCreate(&table, source, 1, dialog.host.ppd);
    record = PDEControlDataGetByID(table, 410);
  }
  // Frees the table; the matrix is not owned by it.
  ~RadioGroup() { CTblRelease(&table); }
  pdk::Matrix matrix;
  PDEControlDataTblRef table = nullptr;
  PDEControlData* record = nullptr;
};

// Item 3 is cell (0, 2): 1-based item numbers become 0-based columns.
TEST(RadioGroupRecord, OneRowAddressesCellsByColumn) {
  Dialog dialog(mainPPD());
  RadioGroup group(dialog, 1, 4);
  EXPECT_EQ(PDEControlDataItemGetCount(group.record), 4);
  PDEControlDataItemSetEnabled(group.record, 3, false);
  EXPECT_FALSE(group.matrix.cellAtRow(0, 2)->isEnabled());
  EXPECT_FALSE(PDEControlDataItemIsEnabled(group.record, 3));
  // Choice number 3 selects column 2, whose keyword is "Proof". Then "Secure" selects column 1.
  PDEControlDataSetIntValue(group.record, 3, false);
  EXPECT_EQ(group.matrix.selectedColumn(), 2);
  EXPECT_EQ(PDEControlDataGetIntValue(group.record, false), 3);
  EXPECT_EQ(PDEControlDataGetPPDValueString(group.record), "Proof");
  PDEControlDataSetPPDValueString(group.record, "Secure");
  EXPECT_EQ(group.matrix.selectedColumn(), 1);
}

TEST(RadioGroupRecord, OneColumnAddressesCellsByRow) {
  Dialog dialog(mainPPD());
  RadioGroup group(dialog, 4, 1);
  // true passes a 0-based index, so 1 selects row 1.
  PDEControlDataSetIntValue(group.record, 1, true);
  EXPECT_EQ(group.matrix.selectedRow(), 1);
  EXPECT_EQ(PDEControlDataGetIntValue(group.record, true), 1);
  // Item 0 is treated as item 1, so row 0 is disabled.
  PDEControlDataItemSetEnabled(group.record, 0, false);  // item 0 is item 1
  EXPECT_FALSE(group.matrix.cellAtRow(0, 0)->isEnabled());
}

// A 2 by 2 grid is neither one row nor one column: counts and values read -1 and setting a value
// changes nothing.
TEST(RadioGroupRecord, OtherShapesHaveNoItemsAndNoValue) {
  Dialog dialog(mainPPD());
  RadioGroup group(dialog, 2, 2);
  EXPECT_EQ(PDEControlDataItemGetCount(group.record), -1);
  EXPECT_EQ(PDEControlDataGetIntValue(group.record, true), -1);
  const int selectedRow = group.matrix.selectedRow();
  PDEControlDataSetIntValue(group.record, 2, true);
  EXPECT_EQ(group.matrix.selectedRow(), selectedRow);
  // The 9s show that mGetRadioItemNum writes 0 to both outputs for this shape.
  int32_t columns = 9, rows = 9;
  mGetRadioItemNum(&group.matrix, &columns, &rows);
  EXPECT_EQ(columns, 0);
  EXPECT_EQ(rows, 0);
}

// Each kind is disabled its own way.
TEST(ControlRecord, EnablingByKind) {
  Dialog dialog(mainPPD());
  Controls c;
  Table t(c, dialog);
  // A static text is shown gray instead of disabled.
  PDEControlDataSetEnabled(t[450], false);
  EXPECT_EQ(c.printModeLabel.textColor(), pdk::TextColor::Gray);
  EXPECT_TRUE(c.printModeLabel.isEnabled());
  PDEControlDataSetEnabled(t[450], true);
  EXPECT_EQ(c.printModeLabel.textColor(), pdk::TextColor::Black);

  // A pop-up is disabled for real, and the record reads the control's state.
  PDEControlDataSetEnabled(t[400], false);
  EXPECT_FALSE(c.printMode.isEnabled());
  EXPECT_FALSE(PDEControlDataIsEnabled(t[400]));

  // Group boxes and data browsers keep their state.
  pdk::Button box;
  // A record made by hand, not through a table.
  PDEControlData group;
  group.Kind = kControlKindGroupBox;
  group.Control = &box;
  // For a group box, disabling leaves the control enabled.
  PDEControlDataSetEnabled(&group, false);
  EXPECT_TRUE(box.isEnabled());

  // Hiding works on a check box record.
  PDEControlDataSetHidden(t[402], true);
  EXPECT_TRUE(PDEControlDataIsHidden(t[402]));
}

// In this PPD the default print mode is Secure.
TEST(ControlRecord, DefaultsFromThePPD) {
  Dialog dialog(fixturePPD("secure_default.ppd"));
  Controls c;
  Table t(c, dialog);
  PDEControlData* mode = t[400];
  // false reloads from the PPD: Secure is index 1, so choice number 2 becomes both the default and
  // the current value.
  mInitControlDetailInfo(mode, false);
  EXPECT_EQ(PDEControlDataDefValue(mode), 2);  // Secure, as a choice number
  EXPECT_EQ(PDEControlDataValue(mode), 2);
  // Keeping the current value keeps the choice number as it is.
  mInitControlDetailInfo(mode, true);
  EXPECT_EQ(PDEControlDataDefValue(mode), 2);
  // Applying the default selects index 1, and PDEControlDataSetDefaultSetting restores it after a
  // change to index 3.
  PDEControlDataSetDefault(mode);
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), 1);
  c.printMode.selectItemAtIndex(3);
  PDEControlDataSetDefaultSetting(mode);
  EXPECT_EQ(c.printMode.indexOfSelectedItem(), 1);
}

// An edit text record without a PPD: its texts live in the record and the field.
TEST(EditTextRecord, TextsAndDefaults) {
  pdk::TextField field(true);
  PDEControlData record;
  record.Kind = kControlKindEditUnicodeText;
  record.Control = &field;
  // Initialising gives empty default and current texts.
  mInitControlDetailInfo(&record, false);
  EXPECT_EQ(*PDEControlDataDefString(&record), "");
  EXPECT_EQ(*PDEControlDataString(&record), "");
  // Passing no text keeps "guest" as the default, which PDEControlDataSetDefault then puts into
  // the field.
  PDEControlDataDefSetString(&record, std::string("guest"));
  PDEControlDataDefSetString(&record, std::nullopt);  // no text: kept
  PDEControlDataSetDefault(&record);
  EXPECT_EQ(field.stringValue(), "guest");
  // The PPD value of an edit text is the field's text, and setting it writes the field.
  EXPECT_EQ(PDEControlDataGetPPDValueString(&record), "guest");
  PDEControlDataSetPPDValueString(&record, "other");
  EXPECT_EQ(field.stringValue(), "other");
  // The saved text is kept on the record and reads back as stored.
  PDEControlDataSetEditTextString(&record, "saved");
  EXPECT_EQ(*PDEControlDataGetEditTextString(&record), "saved");

  // An edit text whose control holds no text reads "NULL".
  pdk::Button notText;
  record.Control = &notText;
  // A control that holds no text gives the string "NULL", not an empty result.
  EXPECT_EQ(PDEControlDataGetPPDValueString(&record), "NULL");
  // Other kinds keep no texts.
  record.Kind = kControlKindCheckBox;
  // Only edit texts keep texts; a check box record gives null pointers for both.
  EXPECT_EQ(PDEControlDataString(&record), nullptr);
  EXPECT_EQ(PDEControlDataDefString(&record), nullptr);
}

TEST(ControlRecord, UnsupportedKindHasNoPPDValue) {
  pdk::Button button;
  PDEControlData record;
  // A kind the framework does not handle has no PPD value.
  record.Kind = fourCharCode("sldr");
  record.Control = &button;
  EXPECT_EQ(PDEControlDataGetPPDValueString(&record), std::nullopt);
}

TEST(ControlOperations, IconsLoadFromAPathOrFileURL) {
  // mkstemp creates the file and fills in the XXXXXX, so path names a real, empty file.
  char path[] = "/tmp/icon-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  pdk::ImageView view;
  PDEControlData record;
  record.Kind = kControlKindIcon;
  record.Control = &view;
  // The file URL is turned back into the path the image view loads.
  PDEControlDataSetIconByURL(&record, std::string("file://") + path);
  ASSERT_TRUE(view.image());
  EXPECT_EQ(view.image()->path(), path);
  // An image that does not load leaves the shown one.
  CCControlSetIconWithPath(&view, "/no/such/icon.png");
  EXPECT_EQ(view.image()->path(), path);
  std::remove(path);

  // A file URL's escapes are decoded: a blank in the name is %20.
  char folder[] = "/tmp/icon-dir-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string spaced = std::string(folder) + "/my icon.png";
  std::FILE* file = std::fopen(spaced.c_str(), "w");
  ASSERT_TRUE(file);
  std::fclose(file);
  // fileURLText escapes the blank, and the loaded image's path shows it decoded again.
  PDEControlDataSetIconByURL(&record, pdk::fileURLText(spaced));
  EXPECT_EQ(view.image()->path(), spaced);
  std::remove(spaced.c_str());
  ::rmdir(folder);
}

// Each case rebuilds a fresh pop-up from the PPD option, then disables the items excluded by the
// current installable options.
TEST(ControlOperations, InstallableOptionsDisableTheItemsTheyExclude) {
  struct Case {
    const char* ppd;
    std::vector<bool> enabled;
  };
  // Without the hard disk, every print mode but Normal is excluded.
  const Case cases[] = {
      {"security_options.ppd", {true, true, true, true}},
      {"hard_disk_absent.ppd", {true, false, false, false}},
  };
  // Without the hard disk, only Normal stays enabled.
  for (const auto& c : cases) {
    Dialog dialog(fixturePPD(c.ppd));
    PPDUIOptionRef mode = CreatePPDUIOption(dialog.host.ppd, "PrintModeTLQ770");
    pdk::PopUpButton popup;
    CCRebuildPopupMenuWithPPDOption(&popup, mode.get());
    CCDisableMenuItemsWithInstallableOption(&popup, mode.get(), &dialog.session);
    // Automatic enabling is off, so disabled items stay disabled.
    EXPECT_FALSE(popup.autoenablesItems);
    std::vector<bool> flags;
    // The empty vector grows to the four items.
    CCGetPopupButtonItemState(&popup, 0, &flags);
    EXPECT_EQ(flags, c.enabled) << c.ppd;
  }
}

// Choice index 3 names no choice of this option and -1 none at all, so neither writes anything.
// Index 0 writes "True" and marks it.
TEST(JobTicket, WritesOnlyChoicesTheOptionHas) {
  Dialog dialog(mainPPD());
  PPDUIOptionRef auth = CreatePPDUIOption(dialog.host.ppd, "ZNAuthenticationTLQ770");
  UpdateTicketWithPPDOption(&dialog.session, auth.get(), 3);
  UpdateTicketWithPPDOption(&dialog.session, auth.get(), -1);
  EXPECT_FALSE(dialog.host.printerDict().contains("ZNAuthenticationTLQ770"));
  UpdateTicketWithPPDOption(&dialog.session, auth.get(), 0);
  EXPECT_EQ(dialog.host.printerDict().get("ZNAuthenticationTLQ770").asString(), "True");
  EXPECT_TRUE(dialog.host.marked("ZNAuthenticationTLQ770", "True"));
}

// This record has a key but no PPD info, so writing the ticket builds the option from the key.
// State 1 writes "True".
TEST(JobTicket, AKeyedRecordWithoutChoicesUsesATemporaryOption) {
  Dialog dialog(mainPPD());
  pdk::Button box(pdk::Button::Style::CheckBox);
  PDEControlData record;
  record.Kind = kControlKindCheckBox;
  record.Control = &box;
  record.Key = "ZNSectionManagementTLQ770";
  box.setState(1);
  PDECustomSetJobTicketWithArgument(&record, &dialog.session);
  EXPECT_EQ(dialog.host.printerDict().get("ZNSectionManagementTLQ770").asString(), "True");
}

}  // namespace

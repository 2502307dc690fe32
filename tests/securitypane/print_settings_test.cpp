// Print settings, page format and job ticket access: the per-printer
// settings dictionary, typed reads, orientation codes, paper facts and the
// small value helpers.
#include "securitypane/framework/print_settings_access.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "../platform/temp_dir.h"
#include "framework_fixture.h"
#include "pdk/plist.h"
#include "securitypane/framework/cf_utilities.h"
#include "securitypane/framework/job_ticket.h"
#include "securitypane/framework/paper_info.h"
#include "securitypane/framework/status.h"

namespace {

using namespace securityframework;
using frameworktest::Dialog;
using frameworktest::fixturePPD;
using frameworktest::mainPPD;

// Initializing the fixture's dialog fills the session from the main PPD and the host: product
// name, queue name, the paper option's keyword and the host's print session; a null session is
// refused with kParamErr.
TEST(CoreSession, InitializeNamesProductPrinterAndPapers) {
  Dialog dialog(mainPPD());
  EXPECT_EQ(PDECoreGetPPDProductNameArgument(&dialog.session), "TLQ770-1");
  EXPECT_EQ(PDECoreGetPrintQueueNameArgument(&dialog.session), "Office");
  EXPECT_EQ(PDECoreGetPPDPapers(&dialog.session)->keyword, "PageSize");
  // Compared by address, so the call hands back the host's own session object rather than a copy.
  EXPECT_EQ(ZNGetPMPrintSession(&dialog.session), &dialog.host.session);
  EXPECT_EQ(PDECoreOnInitialize(nullptr), kParamErr);
}

// The model dictionary is made on first use: the product key is absent before the call, and the
// call creates a dictionary under the product name and one under the queue name inside it,
// returning the inner, per-printer one.
TEST(ModelDictionary, FirstUseMakesTheModelAndPrinterEntries) {
  Dialog dialog(mainPPD());
  // Null here shows that building the fixture wrote nothing under the product key.
  ASSERT_TRUE(dialog.host.settings.getValue("TLQ770-1").isNull());
  pdk::Value office = PDECoreGetModelDictionary(&dialog.session);
  ASSERT_TRUE(office.isDictionary());
  EXPECT_EQ(office.count(), 0u);
  // sameObject checks identity, so writes through the returned value land in the host's settings
  // with no separate store step.
  EXPECT_TRUE(dialog.host.printerDict().sameObject(office));
  // The same dictionary again, changed in place.
  office.set("PrintModeTLQ770", "Secure");
  EXPECT_TRUE(PDECoreGetModelDictionary(&dialog.session).sameObject(office));
}

// Two sessions share one host and product name and differ only in queue name, so both entries sit
// under the same product key.
TEST(ModelDictionary, TwoPrintersKeepSeparateDictionaries) {
  Dialog office(mainPPD());
  PDECoreGetModelDictionary(&office.session).set("PrintModeTLQ770", "Secure");
  // A second dialog on the same settings for another printer.
  ZNPDECoreContext context;
  context.ppdProductName = "TLQ770-1";
  context.printQueueName = "Lab";
  // The session reuses the office dialog's host, so both writes go to one settings object.
  ZNPDECoreSession lab{nullptr, &office.host, &context, nullptr};
  PDECoreGetModelDictionary(&lab).set("PrintModeTLQ770", "Proof");
  EXPECT_EQ(office.host.printerDict("Office").get("PrintModeTLQ770").asString(), "Secure");
  EXPECT_EQ(office.host.printerDict("Lab").get("PrintModeTLQ770").asString(), "Proof");
}

// Each of three missing inputs makes the lookup return null instead of creating entries: an empty
// queue name, locked settings, or an empty product name.
TEST(ModelDictionary, NoneWithoutPrinterOrWritableSettings) {
  Dialog noPrinter(mainPPD());
  noPrinter.context.printQueueName.clear();
  EXPECT_TRUE(PDECoreGetModelDictionary(&noPrinter.session).isNull());

  Dialog locked(mainPPD());
  locked.host.settings.locked = true;
  EXPECT_TRUE(PDECoreGetModelDictionary(&locked.session).isNull());

  // Without a product name there is no model settings dictionary.
  Dialog noProduct(mainPPD());
  noProduct.context.ppdProductName.clear();
  EXPECT_TRUE(PDECoreGetModelDictionary(&noProduct.session).isNull());
  std::string value;
  // With no dictionary to read from, the per-printer job ticket getter reports -1.
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&noProduct.session, "PrintModeTLQ770", &value), -1);
}

// A value of the wrong type where a dictionary belongs is overwritten rather than making the
// lookup fail, and later sets and gets then work through the new dictionary.
TEST(ModelDictionary, AValueOfAnotherTypeIsReplacedAndTheTicketWritten) {
  // Under the product key, and under the printer ID.
  for (const char* level : {"model", "printer"}) {
    SCOPED_TRACE(level);
    Dialog clash(mainPPD());
    if (std::string(level) == "model") {
      clash.host.settings.setValue("TLQ770-1", "text");
    } else {
      // Under the product key is a dictionary whose "Office" entry, the fixture's queue, is an
      // integer; the "Lab" entry is a valid dictionary and must be left alone.
      pdk::Value model = pdk::Value::dictionary();
      model.set("Office", 5);
      model.set("Lab", pdk::Value::dictionary());
      clash.host.settings.setValue("TLQ770-1", model);
    }
    ASSERT_TRUE(PDECoreGetModelDictionary(&clash.session).isDictionary());
    EXPECT_EQ(PDECustomSetJobTicketPPDDict(&clash.session, "PrintModeTLQ770", "Secure"), 0);
    std::string value;
    EXPECT_EQ(PDECustomGetJobTicketPPDDict(&clash.session, "PrintModeTLQ770", &value), 0);
    EXPECT_EQ(value, "Secure");
    EXPECT_EQ(clash.host.printerDict().get("PrintModeTLQ770").asString(), "Secure");
  }
}

// Typed reads return 0 on a match, -1 when the stored value has another type (leaving the out
// value as it was), and the platform's key-not-found status when the key is absent.
TEST(PrintSettingsReads, TypedValues) {
  pdk::PrintSettings settings;
  settings.setValue("s", "text");
  settings.setValue("b", true);
  settings.setValue("n", 7);
  // 2^40 does not fit in 32 bits; the signed 32-bit read below clamps it to INT32_MAX and still
  // returns 0 rather than failing or truncating.
  settings.setValue("big", int64_t{1} << 40);
  std::string s;
  bool b = false;
  int32_t n = 0;
  EXPECT_EQ(ZNPrintSettingsGetString(&settings, "s", &s), 0);
  EXPECT_EQ(s, "text");
  EXPECT_EQ(ZNPrintSettingsGetBoolean(&settings, "b", &b), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(ZNPrintSettingsGetSInt32(&settings, "n", &n), 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(ZNPrintSettingsGetSInt32(&settings, "big", &n), 0);
  EXPECT_EQ(n, INT32_MAX);
  // Another type: -1, the out value untouched.
  s = "kept";
  EXPECT_EQ(ZNPrintSettingsGetString(&settings, "n", &s), -1);
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(ZNPrintSettingsGetBoolean(&settings, "s", &b), -1);
  EXPECT_EQ(ZNPrintSettingsGetSInt32(&settings, "b", &n), -1);
  // No value: the platform's status.
  EXPECT_EQ(ZNPrintSettingsGetString(&settings, "none", &s), pdk::kPMKeyNotFound);
  EXPECT_TRUE(ZNIsPrintSettingsItem(&settings, "s"));
  EXPECT_FALSE(ZNIsPrintSettingsItem(&settings, "none"));
  pdk::Value raw;
  // The dictionary getter hands back whatever is stored, here an integer, without checking that it
  // is a dictionary.
  EXPECT_EQ(ZNPrintSettingsGetCFDictionary(&settings, "n", &raw), 0);  // no type check
  EXPECT_EQ(raw.asInteger(), 7);
  EXPECT_EQ(ZNPrintSettingsSetItem(&settings, 0, "x", pdk::Value(1), true), 0);
  EXPECT_TRUE(ZNIsPrintSettingsItem(&settings, "x"));
}

// Orientation values map to codes: 1 and 2 pass through, 3 and 4 swap, and values outside 1 to 4
// give -1 while the call itself still returns 0.
TEST(PageFormatReads, OrientationCodes) {
  struct Case {
    int orientation;
    int32_t code;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {0, -1}, {5, -1}};
  for (const auto& c : cases) {
    pdk::PageFormat format;
    format.orientation = c.orientation;
    int32_t value = 0;
    EXPECT_EQ(ZNPageFormatGetSInt32(&format, "com.apple.print.PageFormat.PMOrientation", &value), 0);
    EXPECT_EQ(value, c.code) << c.orientation;
  }
  pdk::PageFormat format;
  int32_t value = 0;
  // Only the orientation key is read from a page format; another key returns -1.
  EXPECT_EQ(ZNPageFormatGetSInt32(&format, "com.apple.print.PageFormat.PMScaling", &value), -1);
}

TEST(JobTicketReads, NumbersStringsAndTheirFailures) {
  Dialog dialog(mainPPD());
  // The copies count and a top-level string go into the host's settings, and the page format gets
  // an orientation, for the job ticket reads below.
  dialog.host.settings.setValue("com.apple.print.PrintSettings.PMCopies", 3);
  dialog.host.settings.setValue("root", "top");
  dialog.host.format.orientation = pdk::kPMReversePortrait;
  int32_t n = 0;
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&dialog.session, "com.apple.print.PrintSettings.PMCopies", &n), 0);
  EXPECT_EQ(n, 3);
  // A string under the key gives a nonzero status and sets the out value to -1, unlike the print
  // settings reads, which leave it untouched.
  EXPECT_NE(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&dialog.session, "root", &n), 0);
  EXPECT_EQ(n, -1);
  // A null key and a key made of invalid bytes are both refused with kKeyNotAString before any
  // lookup.
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&dialog.session, nullptr, &n), kKeyNotAString);
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(&dialog.session, "\xff", &n), kKeyNotAString);
  // The page format read goes through the same orientation table as above, so reverse portrait
  // comes back as code 4.
  EXPECT_EQ(PDECustomGetJobTicketSInt32DictPMPageFormatRef(&dialog.session, "com.apple.print.PageFormat.PMOrientation", &n), 0);
  EXPECT_EQ(n, 4);

  std::string s;
  EXPECT_EQ(PDECustomGetJobTicketPPDDictRoot(&dialog.session, "root", &s), 0);
  EXPECT_EQ(s, "top");
  // The per-printer getter looks only inside the printer's dictionary, so a top-level key is not
  // found there even though the root getter finds it.
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&dialog.session, "root", &s), -1);  // not per printer
  EXPECT_EQ(PDECustomSetJobTicketPPDDict(&dialog.session, "PrintModeTLQ770", "Stored"), 0);
  EXPECT_EQ(PDECustomGetJobTicketPPDDict(&dialog.session, "PrintModeTLQ770", &s), 0);
  EXPECT_EQ(s, "Stored");
  // Setting a per-printer value also marks the PPD option with that choice on the host.
  EXPECT_TRUE(dialog.host.marked("PrintModeTLQ770", "Stored"));
}

// Sizes come from the differences between opposite corners, so an origin off zero or swapped
// corners still measure correctly: {-12, -12, 488, 288} gives 500 by 300. Both bounds are
// inclusive, 612.5 is just over the 612 limit, and 359 is just under the 360 limit.
TEST(PaperFacts, CustomSizeRangeIncludesItsBounds) {
  // The PPD allows 216 to 612 points wide and 360 to 1008 long.
  struct Case {
    pdk::PMRect rect;
    bool within;
  };
  const Case cases[] = {
      {{0, 0, 1008, 612}, true},     {{0, 0, 360, 216}, true},    {{-12, -12, 488, 288}, true},
      {{0, 0, 1008, 612.5}, false},  {{0, 0, 359, 300}, false},   {{0, 0, 1009, 300}, false},
      {{1008, 612, 0, 0}, true},  // corners the other way round
  };
  Dialog dialog(mainPPD());
  for (const auto& c : cases) {
    EXPECT_EQ(IsCustomPaperSizeWithinRange(&dialog.session, c.rect), c.within)
        << c.rect.right - c.rect.left << " x " << c.rect.bottom - c.rect.top;
  }
  // No custom sizes, or no PPD: no range.
  Dialog fixed(fixturePPD("extra_paper_size.ppd"));
  // A PPD with no custom size range, and a session with no host, both answer false instead of
  // failing.
  EXPECT_FALSE(IsCustomPaperSizeWithinRange(&fixed.session, pdk::PMRect{0, 0, 500, 300}));
  ZNPDECoreSession noHost;
  EXPECT_FALSE(IsCustomPaperSizeWithinRange(&noHost, pdk::PMRect{0, 0, 500, 300}));
}

// Only a mapping type of 2 counts as fit to page; 1 and an absent value do not.
TEST(PaperFacts, FitToPageAndDestinationPaper) {
  Dialog dialog(mainPPD());
  std::string name = "unchanged";
  EXPECT_FALSE(IsDocumentUseFitToPage(&dialog.session));
  // An absent media name and a non-string one are both refused with kPMInvalidType, and the out
  // name stays as it was.
  EXPECT_EQ(GetDestinationPaperName(&dialog.session, &name), kPMInvalidType);
  dialog.host.settings.setValue("com.apple.print.PageToPaperMappingType", 1);
  EXPECT_FALSE(IsDocumentUseFitToPage(&dialog.session));
  dialog.host.settings.setValue("com.apple.print.PageToPaperMappingType", 2);
  EXPECT_TRUE(IsDocumentUseFitToPage(&dialog.session));
  dialog.host.settings.setValue("com.apple.print.PageToPaperMappingMediaName", 4);
  EXPECT_EQ(GetDestinationPaperName(&dialog.session, &name), kPMInvalidType);
  EXPECT_EQ(name, "unchanged");
  dialog.host.settings.setValue("com.apple.print.PageToPaperMappingMediaName", "A5");
  EXPECT_EQ(GetDestinationPaperName(&dialog.session, &name), 0);
  EXPECT_EQ(name, "A5");
}

TEST(PaperFacts, DocumentPaper) {
  Dialog dialog(mainPPD());
  dialog.host.format.paper = pdk::Paper{"A4", 595, 842, 10, 20, 30, 40, "A4 (ISO)"};
  dialog.host.format.orientation = pdk::kPMLandscape;
  std::string name;
  bool found = true;
  // The name returned is the paper's display name, the last field, not its "A4" identifier; found
  // is cleared for this paper.
  EXPECT_EQ(GetDocumentPaperName(&dialog.session, &name, &found), 0);
  EXPECT_EQ(name, "A4 (ISO)");
  EXPECT_FALSE(found);
  pdk::PMRect rect;
  // The rect has the paper's first two sizes, 595 by 842, neither swapped for landscape nor
  // reduced by the four values after them.
  EXPECT_EQ(GetDocumentPaperRect(&dialog.session, &rect), 0);
  // Not rotated by the landscape orientation.
  EXPECT_EQ(rect.right - rect.left, 595);
  EXPECT_EQ(rect.bottom - rect.top, 842);
  int32_t orientation = 0;
  EXPECT_EQ(GetDocumentOrientation(&dialog.session, &orientation), 0);
  EXPECT_EQ(orientation, pdk::kPMLandscape);

  // A default-constructed paper has no name to give, and a session without a host cannot supply a
  // rect at all.
  dialog.host.format.paper = pdk::Paper();
  EXPECT_EQ(GetDocumentPaperName(&dialog.session, &name, &found), kPMInvalidType);
  ZNPDECoreSession noHost;
  EXPECT_EQ(GetDocumentPaperRect(&noHost, &rect), -1);
}

TEST(PaperFacts, PaperRecordedInTheSettings) {
  Dialog dialog(mainPPD());
  // Starting from "stale" shows the call resets the name to empty when the settings hold no page
  // format.
  std::optional<std::string> name = "stale";
  EXPECT_EQ(ZNPrintSettingsGetPaperName(&dialog.session, &dialog.host.settings, &name), 0);
  EXPECT_EQ(name, std::nullopt);
  pdk::PageFormat a5;
  a5.paper = pdk::Paper{"A5", 420, 595, 12, 12, 12, 12};
  // The paper name is read back from a page format data representation stored into the settings.
  dialog.host.settings.assign(pdk::PMPageFormatCreateDataRepresentation(&a5));
  EXPECT_EQ(ZNPrintSettingsGetPaperName(&dialog.session, &dialog.host.settings, &name), 0);
  EXPECT_EQ(name, "A5");
  // Null settings are refused with kParamErr.
  EXPECT_EQ(ZNPrintSettingsGetPaperName(&dialog.session, nullptr, &name), kParamErr);
}

// Custom paper names come from a property list under the user's home directory, so HOME is pointed
// at a temporary directory for the test and put back afterwards, or unset again if it was unset.
TEST(PaperFacts, CustomPaperNamesFromTheUsersList) {
  pdktest::TempDir home;
  const char* oldHome = getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.path().c_str(), 1);
  pdk::Value papers = pdk::Value::dictionary();
  pdk::Value paper = pdk::Value::dictionary();
  paper.set("name", "Postcard");
  papers.set("PMCustomPaper.1", paper);
  papers.set("PMCustomPaper.2", "not a dictionary");
  pdktest::writeFile(home.file("Library/Preferences/com.apple.print.custompapers.plist"), pdk::plistToXml(papers));

  struct Case {
    const char* id;
    const char* name;
    bool found;
  };
  // A named dictionary entry gives its name with found set; an entry that is not a dictionary and
  // an id that is absent both return 0 with the id itself as the name and found cleared.
  const Case cases[] = {
      {"PMCustomPaper.1", "Postcard", true},
      {"PMCustomPaper.2", "PMCustomPaper.2", false},
      {"PMCustomPaper.3", "PMCustomPaper.3", false},
  };
  for (const auto& c : cases) {
    std::string name;
    // found starts opposite to the expected result, so each case proves the call writes it.
    bool found = !c.found;
    EXPECT_EQ(GetCustomPaperNameFromPlist(c.id, &name, &found), 0);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(found, c.found) << c.id;
  }
  if (oldHome) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST(ValueHelpers, StringComparison) {
  const std::string a4 = "A4", lower = "a4", other = "A5";
  // The flag set to true makes letter case count: "A4" equals "a4" only when it is false. A null
  // second string never compares equal.
  EXPECT_TRUE(CFStringEqualTo(&a4, &lower, false));
  EXPECT_FALSE(CFStringEqualTo(&a4, &lower, true));
  EXPECT_FALSE(CFStringEqualTo(&a4, &other, false));
  EXPECT_FALSE(CFStringEqualTo(&a4, nullptr, false));
  EXPECT_TRUE(CFStringEqualTo(std::string("\xC3\x89t\xC3\xA9"), std::string("\xC3\xA9T\xC3\x89"), false));
  // A null string and an empty one both count as empty.
  EXPECT_TRUE(CFStringIsEmpty(nullptr));
  const std::string empty;
  EXPECT_TRUE(CFStringIsEmpty(&empty));
  EXPECT_FALSE(CFStringIsEmpty(&a4));
  EXPECT_EQ(CFStringCreateWithIntValue(-42), "-42");
}

// A typed lookup returns the value only when its kind matches the requested type; in the cases
// below, type 99 accepts a present value of any kind but still finds nothing for an absent key.
TEST(ValueHelpers, TypedLookups) {
  pdk::Value dictionary = pdk::Value::dictionary();
  dictionary.set("d", pdk::Value::dictionary());
  dictionary.set("a", pdk::Value::array());
  dictionary.set("s", "text");
  dictionary.set("n", 1.5);
  dictionary.set("b", false);
  struct Case {
    const char* key;
    int32_t type;
    bool found;
  };
  const Case cases[] = {
      {"d", kCFTypeDictionary, true}, {"a", kCFTypeArray, true},   {"s", kCFTypeString, true},
      {"n", kCFTypeNumber, true},     {"b", kCFTypeBoolean, true}, {"s", kCFTypeNumber, false},
      {"s", kCFTypeURL, false},       {"b", 99, true},             {"none", 99, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!CFDictionaryGetValueWithType(dictionary, c.key, c.type).isNull(), c.found) << c.key << " " << c.type;
    pdk::Value out;
    // The if-present variant reports through its return value exactly the cases where the plain
    // lookup returns non-null.
    EXPECT_EQ(CFDictionaryGetValueIfPresentWithType(dictionary, c.key, c.type, &out), c.found);
  }
  EXPECT_TRUE(CFDictionaryGetValueWithType(pdk::Value::dictionary(), "s", 99).isNull());

  // Array reads return null for a type mismatch and for an index past either end, including -1.
  pdk::Value array = pdk::Value::array();
  CoArrayAddObject(array, pdk::Value("x"));
  CoArrayAddObject(array, pdk::Value(2));
  EXPECT_EQ(CFArrayGetValueAtIndexWithType(array, 0, kCFTypeString).asString(), "x");
  EXPECT_TRUE(CFArrayGetValueAtIndexWithType(array, 1, kCFTypeString).isNull());
  EXPECT_TRUE(CFArrayGetValueAtIndexWithType(array, 2, 99).isNull());
  EXPECT_TRUE(CFArrayGetValueAtIndexWithType(array, -1, 99).isNull());
}

}  // namespace

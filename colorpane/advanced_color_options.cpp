/*
 * The Advanced Colour Options view keeps its 21 pop-ups in one table, kItems, which drives outlet
 * binding, the control table, Quick Colour preset mapping and the summary. setOutlet binds each
 * named outlet to its member through member pointers. createPDEControlTable then lays out and
 * installs the rows. createPDEItemForPPDKey fills the pop-ups from that installed table, so it
 * must run after the table exists. changeItemAccodingQuickColor and
 * getSummaryItemAccodingQuickColor both turn a preset from 0 to 2 plus the economy flag into one
 * item index per pop-up.
 */
#include "colorpane/advanced_color_options.h"

#include <iterator>

#include "colorpane/pde_common.h"
#include "pdk/launcher.h"
#include "pdk/system_root.h"
#include "profiles/profile_list.h"

COLORPANE_NAMESPACE_BEGIN

namespace {

using ACO = AdvancedColorOptions;

// The lists the profile pop-ups show.
constexpr int16_t kNone = profiles::kProfileTypeNone;
// Profile types pick which profile list a pop-up gets items from; rows of type kNone get none.
constexpr int16_t kRGB = profiles::kProfileTypeRGB;
constexpr int16_t kDestination = profiles::kProfileTypeDestination;
constexpr int16_t kSimulation = profiles::kProfileTypeSimulation;

// One advanced pop-up: its outlets, its bindings, and the item each Quick
// Colour preset maps it to (with the economy override per preset).
struct AdvancedItem {
  // Member pointers let one static table serve any instance; they are read through this->*.
  std::shared_ptr<pdk::PopUpButton> ACO::*menu;
  std::shared_ptr<pdk::TextField> ACO::*text;
  const char* menuOutlet;
  const char* textOutlet;
  const char* ppdKey;
  const char* titleKey;
  const char* summaryKey;
  const char* identifier;
  int16_t profileType;
  // presetIndex[p] is the item selected for Quick Colour preset p, where p runs from 0 to 2.
  int8_t presetIndex[3];
  // When economy is on under preset p, a true entry selects item 0 instead. Only iEdgeEnhancement
  // (preset 2) and gEdgeEnhancement (presets 0 and 2) set any; {} leaves all three false.
  bool economyToFirst[3];
};

// The order of this table fixes both the row order and the summary order; the three Halftone rows
// have an empty identifier.
const AdvancedItem kItems[] = {
    {&ACO::menu_iRGBSource, &ACO::text_iRGBSource, "menu_iRGBSource", "text_iRGBSource", "ZNImageRGBSource",
     "RGB Source:", "Image RGB Source", "ImageRGBSourcePopup", kRGB, {1, 1, 1}, {}},
    {&ACO::menu_iRGBIntent, &ACO::text_iRGBIntent, "menu_iRGBIntent", "text_iRGBIntent", "ZNImageRenderIntent",
     "RGB Intent:", "Image RGB Intent", "ImageRenderIntentPopup", kNone, {0, 0, 1}, {}},
    {&ACO::menu_iRGBGrayTreatment, &ACO::text_iRGBGrayTreatment, "menu_iRGBGrayTreatment", "text_iRGBGrayTreatment",
     "ZNImageGrayTreatment", "RGB Gray Treatment:", "Image RGB Gray Treatment", "ImageGrayTreatmentPopup", kNone,
     {1, 0, 1}, {}},
    {&ACO::menu_iDestinationProfile, &ACO::text_iDestinationProfile, "menu_iDestinationProfile",
     "text_iDestinationProfile", "ZNImageDestinationProfile", "Destination Profile:", "Image Destination Profile",
     "ImageDestinationProfilePopup", kDestination, {0, 0, 0}, {}},
    {&ACO::menu_iHalftone, &ACO::text_iHalftone, "menu_iHalftone", "text_iHalftone", "ZNImageHalftone", "Halftone:",
     "Image Halftone", "", kNone, {1, 1, 2}, {}},
    {&ACO::menu_iEdgeEnhancement, &ACO::text_iEdgeEnhancement, "menu_iEdgeEnhancement", "text_iEdgeEnhancement",
     "ZNImageEdgeEnhance", "EdgeEnhance:", "Image EdgeEnhance", "ImageEdgeEnhancePopup", kNone, {0, 0, 1},
     {false, false, true}},
    {&ACO::menu_tRGBSource, &ACO::text_tRGBSource, "menu_tRGBSource", "text_tRGBSource", "ZNTextRGBSource",
     "RGB Source:", "Text RGB Source", "TextRGBSourcePopup", kRGB, {1, 1, 1}, {}},
    {&ACO::menu_tRGBIntent, &ACO::text_tRGBIntent, "menu_tRGBIntent", "text_tRGBIntent", "ZNTextRenderIntent",
     "RGB Intent:", "Text RGB Intent", "TextRenderIntentPopup", kNone, {1, 0, 1}, {}},
    {&ACO::menu_tRGBGrayTreatment, &ACO::text_tRGBGrayTreatment, "menu_tRGBGrayTreatment", "text_tRGBGrayTreatment",
     "ZNTextGrayTreatment", "RGB Gray Treatment:", "Text RGB Gray Treatment", "TextGrayTreatmentPopup", kNone,
     {1, 0, 1}, {}},
    {&ACO::menu_tDestinationProfile, &ACO::text_tDestinationProfile, "menu_tDestinationProfile",
     "text_tDestinationProfile", "ZNTextDestinationProfile", "Destination Profile:", "Text Destination Profile",
     "TextDestinationProfilePopup", kDestination, {0, 0, 0}, {}},
    {&ACO::menu_tHalftone, &ACO::text_tHalftone, "menu_tHalftone", "text_tHalftone", "ZNTextHalftone", "Halftone:",
     "Text Halftone", "", kNone, {2, 1, 2}, {}},
    {&ACO::menu_tEdgeEnhancement, &ACO::text_tEdgeEnhancement, "menu_tEdgeEnhancement", "text_tEdgeEnhancement",
     "ZNTextEdgeEnhance", "EdgeEnhance:", "Text EdgeEnhance", "TextEdgeEnhancePopup", kNone, {1, 0, 1}, {}},
    {&ACO::menu_gRGBSource, &ACO::text_gRGBSource, "menu_gRGBSource", "text_gRGBSource", "ZNGraphicsRGBSource",
     "RGB Source:", "Graphics RGB Source", "GraphicsRGBSourcePopup", kRGB, {1, 1, 1}, {}},
    {&ACO::menu_gRGBIntent, &ACO::text_gRGBIntent, "menu_gRGBIntent", "text_gRGBIntent", "ZNGraphicsRenderIntent",
     "RGB Intent:", "Graphics RGB Intent", "GraphicsRenderIntentPopup", kNone, {1, 0, 1}, {}},
    {&ACO::menu_gRGBGrayTreatment, &ACO::text_gRGBGrayTreatment, "menu_gRGBGrayTreatment", "text_gRGBGrayTreatment",
     "ZNGraphicsGrayTreatment", "RGB Gray Treatment:", "Graphics RGB Gray Treatment", "GraphicsGrayTreatmentPopup",
     kNone, {1, 0, 1}, {}},
    {&ACO::menu_gDestinationProfile, &ACO::text_gDestinationProfile, "menu_gDestinationProfile",
     "text_gDestinationProfile", "ZNGraphicsDestinationProfile", "Destination Profile:",
     "Graphics Destination Profile", "GraphicsDestinationProfilePopup", kDestination, {0, 0, 0}, {}},
    {&ACO::menu_gHalftone, &ACO::text_gHalftone, "menu_gHalftone", "text_gHalftone", "ZNGraphicsHalftone",
     "Halftone:", "Graphics Halftone", "", kNone, {1, 1, 2}, {}},
    {&ACO::menu_gEdgeEnhancement, &ACO::text_gEdgeEnhancement, "menu_gEdgeEnhancement", "text_gEdgeEnhancement",
     "ZNGraphicsEdgeEnhance", "EdgeEnhance:", "Graphics EdgeEnhance", "GraphicsEdgeEnhancePopup", kNone, {1, 0, 1},
     {true, false, true}},
    {&ACO::menu_sSimulationProfile, &ACO::text_sSimulationProfile, "menu_sSimulationProfile",
     "text_sSimulationProfile", "ZNSimSource", "Simulation Profile:", "Simulation Profile", "SimulationSourcePopup",
     kSimulation, {0, 0, 0}, {}},
    {&ACO::menu_sMatchPaperColor, &ACO::text_sMatchPaperColor, "menu_sMatchPaperColor", "text_sMatchPaperColor",
     "ZNSimRenderIntent", "Match Paper Color:", "Match Paper Color", "SimulationRenderIntentPopup", kNone, {0, 0, 0},
     {}},
    {&ACO::menu_sCMYKGrayTreatment, &ACO::text_sCMYKGrayTreatment, "menu_sCMYKGrayTreatment",
     "text_sCMYKGrayTreatment", "ZNSimGrayTreatment", "CMYK Gray Treatment:", "CMYK Gray Treatment",
     "SimulationGrayTreatmentPopup", kNone, {0, 0, 0}, {}},
};

// There are 21 items: six each for image, text and graphics, and three for simulation.
constexpr int kAdvancedItemCount = static_cast<int>(std::size(kItems));

// The buttons of the view, in table order.
struct AdvancedButton {
  std::shared_ptr<pdk::Button> ACO::*button;
  const char* titleKey;
};

constexpr AdvancedButton kButtons[] = {
    {&ACO::button_ManageProfile, "Management Profile"},
    {&ACO::button_KelvoTransfer, "Kelvo Transfer"},
    {&ACO::button_HideAdvancedOptions, "Hide Advanced Options"},
};

// The rows of the control table: the pop-ups, the tab view, each pop-up's
// caption, the buttons, the terminator.
constexpr int kTabViewRow = kAdvancedItemCount;
// With 21 items the rows are laid out as: tab view at row 21, captions at rows 22 to 42, buttons
// at 43 to 45, terminator at 46, 47 rows in all.
constexpr int kFirstCaptionRow = kTabViewRow + 1;
constexpr int kFirstButtonRow = kFirstCaptionRow + kAdvancedItemCount;
constexpr int kTerminatorRowIndex = kFirstButtonRow + static_cast<int>(std::size(kButtons));
constexpr int16_t kAdvancedRowCount = kTerminatorRowIndex + 1;

// These are the outlets outside kItems; a name matching neither these nor any item goes unbound.
const pdk::OutletBinding<ACO> kOtherOutlets[] = {
    pdk::outlet("tab_SwitchVew", &ACO::tab_SwitchVew),
    pdk::outlet("button_ManageProfile", &ACO::button_ManageProfile),
    pdk::outlet("button_KelvoTransfer", &ACO::button_KelvoTransfer),
    pdk::outlet("button_HideAdvancedOptions", &ACO::button_HideAdvancedOptions),
};

}  // namespace

bool AdvancedColorOptions::setOutlet(const std::string& name, const pdk::ObjectRef& value) {
  for (auto& item : kItems) {
    // Each item's menu and text names are checked in table order, and the first match binds; names
    // that match no item fall through to kOtherOutlets.
    if (name == item.menuOutlet) return pdk::outlet(item.menuOutlet, item.menu).bind(*this, value);
    if (name == item.textOutlet) return pdk::outlet(item.textOutlet, item.text).bind(*this, value);
  }
  return pdk::bindOutlet(kOtherOutlets, *this, name, value);
}

pdk::Action AdvancedColorOptions::actionNamed(const std::string& selector) {
  // Only this selector has an action; any other selector gets an empty Action.
  if (selector == "kelvoTransferButton:") return [this](pdk::Control* sender) { kelvoTransferButton(sender); };
  return {};
}

void AdvancedColorOptions::createPDEControlTable() {
  PDEControlRow rows[kAdvancedRowCount];
  for (int i = 0; i < kAdvancedItemCount; ++i) {
    const AdvancedItem& item = kItems[i];
    rows[i] = {(this->*item.menu).get(), kCtlPopUp, item.ppdKey, item.titleKey, item.summaryKey,
               item.identifier, item.profileType, nullptr};
    // A caption row reuses its pop-up's titleKey but carries no PPD key and no profile type.
    rows[kFirstCaptionRow + i] = {(this->*item.text).get(), kCtlStaticText, "", item.titleKey, nullptr, "", kNone,
                                  nullptr};
  }
  rows[kTabViewRow] = {tab_SwitchVew.get(), kCtlTabView, "", "Image", nullptr, "", kNone, nullptr};
  for (size_t b = 0; b < std::size(kButtons); ++b) {
    rows[kFirstButtonRow + b] = {(this->*kButtons[b].button).get(), kCtlPushButton, "", kButtons[b].titleKey, nullptr,
                                 "", kNone, nullptr};
  }
  rows[kTerminatorRowIndex] = kTerminatorRow;
  // If installing fails, the tab selection and button enabling below are skipped.
  if (!installControlTable(rows, kAdvancedRowCount)) return;
  tab_SwitchVew->selectTabViewItemAtIndex(0);
  // Manage Profile is enabled only when ZNPListIsAdminProfile returns exactly 1.
  button_ManageProfile->setEnabled(profiles::ZNPListIsAdminProfile() == 1);
}

void AdvancedColorOptions::createPDEItemForPPDKey() {
  // The PPD choices go in first, and the profile items are appended after them.
  PDECommon::commonBuildPDEItem(getControlData(), ppd);
  PDECommon::commonAddMenuFromProfilePlist(getControlData());
}

// i must index kItems, that is, 0 to 20.
pdk::PopUpButton* AdvancedColorOptions::popUpAt(int i) const { return (this->*kItems[i].menu).get(); }

int AdvancedColorOptions::mappedIndex(int i, int preset, bool eco) {
  // For example, gEdgeEnhancement under preset 0 maps to 0 with economy on and to presetIndex[0] =
  // 1 with it off.
  return eco && kItems[i].economyToFirst[preset] ? 0 : kItems[i].presetIndex[preset];
}

void AdvancedColorOptions::changeItemAccodingQuickColor(int16_t preset, int16_t eco) {
  // A preset outside 0 to 2 leaves every pop-up unchanged.
  if (preset < 0 || preset > 2) return;
  // The preset's items first, then the economy override, in table order.
  for (int i = 0; i < kAdvancedItemCount; ++i) {
    pdk::PopUpButton* popup = popUpAt(i);
    int index = kItems[i].presetIndex[preset];
    // An index past the pop-up's items leaves that pop-up as it was.
    if (popup && index < popup->numberOfItems()) popup->selectItemAtIndex(index);
  }
  // The second pass runs after the preset pass, so economy wins. Under preset 2, iEdgeEnhancement
  // first gets item 1 and then item 0.
  if (!eco) return;
  for (int i = 0; i < kAdvancedItemCount; ++i) {
    pdk::PopUpButton* popup = popUpAt(i);
    if (popup && kItems[i].economyToFirst[preset] && popup->numberOfItems() > 0) popup->selectItemAtIndex(0);
  }
}

void AdvancedColorOptions::getSummaryItemAccodingQuickColor(int16_t preset, int16_t eco,
                                                            const pdk::Value& summaryDict,
                                                            const pdk::Value& addArray) {
  if (preset < 0 || preset > 2) return;
  for (int i = 0; i < kAdvancedItemCount; ++i) {
    pdk::PopUpButton* popup = popUpAt(i);
    // The economy override replaces the value the preset reports; the name
    // keeps its one place in the display order.
    int index = mappedIndex(i, preset, eco != 0);
    pdk::MenuItem* item = popup ? popup->itemAtIndex(index) : nullptr;
    if (!item) continue;  // a mapped index beyond the menu is left out
    // The item's summary key and the title of the mapped menu item are added to the summary.
    PDECommon::commonGetSummaryTextQuickColor(kItems[i].summaryKey, item->title, summaryDict, addArray);
  }
}

void AdvancedColorOptions::kelvoTransferButton(pdk::Control*) {
  // The path is resolved with systemPath and then handed to the desktop launcher.
  pdk::openWithDesktopLauncher(pdk::systemPath(kKelvoTransferPath));
}

COLORPANE_NAMESPACE_END

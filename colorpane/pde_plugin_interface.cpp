/*
 * Serves as the colour pane's print-dialog plug-in object. It binds the view description's outlets
 * and actions, builds the pane on first use, and answers the dialog's calls for the panel, name,
 * PPD keys, summary, saving, restoring and windows. myLoad runs setup in a fixed order: load the
 * description, hand settings, session and PPD to the views through painChange, build each view's
 * table, join them into compTable, give that table to the profile window, then set titles and
 * menus. The settings, session and PPD it hands on are those initWithCallback stored. Calls that
 * need the views run myLoad when pdeMainView is unset.
 */
#include "colorpane/pde_plugin_interface.h"

#include "colorpane/logging.h"
#include "colorpane/pde_common.h"
#include "colorpane/quick_color_rules.h"
#include "profiles/profile_list.h"

COLORPANE_NAMESPACE_BEGIN

namespace {

// setOutlet matches the view description's outlet names against this list to set the members.
const pdk::OutletBinding<PDEPlugInInterface> kOutlets[] = {
    pdk::outlet("pdeMainView", &PDEPlugInInterface::pdeMainView),
    pdk::outlet("onColorView", &PDEPlugInInterface::onColorView),
    pdk::outlet("onAdvancedView", &PDEPlugInInterface::onAdvancedView),
    pdk::outlet("painChange", &PDEPlugInInterface::painChange),
    pdk::outlet("profileControl", &PDEPlugInInterface::profileControl),
};

// The pane's own classes, as the view description names them.
pdk::ObjectRef makePaneObject(const std::string& cls) {
  if (cls == "MainView") return std::make_shared<MainView>();
  if (cls == "ColorOptions") return std::make_shared<ColorOptions>();
  if (cls == "AdvancedColorOptions") return std::make_shared<AdvancedColorOptions>();
  if (cls == "PainChangeController") return std::make_shared<PainChangeController>();
  if (cls == "ProfileControl") return std::make_shared<ProfileControl>();
  if (cls == "ZNTextField") return std::make_shared<ZNTextField>();
  if (cls == "IconedCell") return std::make_shared<IconedCell>();
  // Class names not listed here give null.
  return nullptr;
}

// The most view tables getControlDataEachView may fill; it returns how many it filled.
constexpr int32_t kTableSlots = 5;

}  // namespace

bool PDEPlugInInterface::setOutlet(const std::string& name, const pdk::ObjectRef& value) {
  return pdk::bindOutlet(kOutlets, *this, name, value);
}

pdk::Action PDEPlugInInterface::actionNamed(const std::string& selector) {
  // selectItem applies the preset constraints to the colour view's table only, while constraints
  // uses the compound table.
  if (selector == "selectItem:") return [this](pdk::Control* s) { selectItem(s); };
  if (selector == "constraints:") return [this](pdk::Control* s) { constraints(s); };
  return {};
}

void PDEPlugInInterface::selectItem(pdk::Control*) {
  if (onColorView) vColorPresetConstraints(onColorView->getControlData());
}

void PDEPlugInInterface::constraints(pdk::Control*) { vColorPresetConstraints(compoundTable()); }

void PDEPlugInInterface::myLoad() {
  // A set main view means setup is done. A failed load resets it, so the next call tries again.
  if (pdeMainView) return;
  if (!loadMainViewDescription() || !painChange) return;
  shareDialogWithViews();
  buildControlTables();
  connectProfileWindow();
  // This must come after the tables are built, because titles and menus are set from them.
  painChange->createPDEItemForPPDKeyEachView();  // titles and menus
}

bool PDEPlugInInterface::loadMainViewDescription() {
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  // Without a bundle the path is empty.
  std::string path = bundle ? bundle->pathForResource("PDEMain", "plist") : std::string();
  pdk::ViewDescriptionResult loaded = pdk::loadViewDescription(path, this, makePaneObject);
  if (!loaded.ok) {
    _PDELog(this, "cannot load the view description PDEMain: %s", loaded.error.c_str());
    // Resetting the view makes myLoad treat the pane as not loaded.
    pdeMainView.reset();
    return false;
  }
  // The loaded objects are kept alive here; scriptableViews walks them.
  nibObjects_ = std::move(loaded.objects);
  return true;
}

void PDEPlugInInterface::shareDialogWithViews() {
  // Without a host callback the PPD is null.
  ppd = pdePluginCallbackObject ? pdePluginCallbackObject->ppdFile() : nullptr;
  painChange->setPMPrintEachView(setting, session);
  painChange->setPPDFileEachView(ppd);
}

void PDEPlugInInterface::buildControlTables() {
  painChange->creatPDEControlTableEachView();
  PDEControlRow* tables[kTableSlots] = {};
  int32_t count = painChange->getControlDataEachView(tables, kTableSlots);
  // The compound copies the views' rows, so it relies on their tables and choice lists, which the
  // destructor releases.
  compTable = PDECommon::commonControlTableCompound(tables, count);
}

void PDEPlugInInterface::connectProfileWindow() {
  if (!profileControl) return;
  profileControl->setPMPrint(setting, session);
  // Needs compTable, so it runs only after buildControlTables.
  profileControl->setConstTable(compoundTable());
}

PDEPlugInInterface::~PDEPlugInInterface() {
  if (painChange) painChange->deallocPDEControlTableEachView();
}

PDEPlugInInterface* PDEPlugInInterface::initWithCallback(const pdk::PDEHostCallbackRef& callback) {
  pdePluginCallbackObject = callback;
  // A null callback leaves settings and session null, and then saving and restoring skip the
  // ticket.
  setting = callback ? callback->printSettings() : nullptr;
  session = callback ? callback->printSession() : nullptr;
  return this;
}

// Only the callback is dropped; setting and session keep their values.
void PDEPlugInInterface::terminate() { pdePluginCallbackObject.reset(); }

bool PDEPlugInInterface::shouldPrint() {
  // The advanced items are first adjusted to the quick colour choice, and only the advanced view
  // is then written to the ticket.
  if (painChange) painChange->changeAdvancedItemAccodingQuickColor();
  if (onAdvancedView) onAdvancedView->setControlValueToTicket();
  return true;
}

pdk::ViewRef PDEPlugInInterface::panelView() {
  myLoad();
  // When ZNPListIsAdminProfile returns 1, the printer's profiles are fetched each time the panel
  // is requested.
  if (profiles::ZNPListIsAdminProfile() == 1) PDECommon::commonGetProfilesFromMIB(session);
  return pdeMainView;
}

std::string PDEPlugInInterface::panelName() {
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  // Without a bundle the unlocalized name is used.
  return bundle ? bundle->localizedString("Color Options") : std::string("Color Options");
}

std::string PDEPlugInInterface::panelKind() { return kColorPanelKind; }

pdk::Value PDEPlugInInterface::supportedPPDOptionKeys() {
  pdk::Value keys = pdk::Value::array();
  // Loading first ensures the views have tables to list keys from.
  if (!pdeMainView) myLoad();
  if (painChange) painChange->addPPDArrayEachView(keys);
  return keys;
}

void PDEPlugInInterface::willShow() {
  if (painChange) painChange->ShowAdvancedToColorView();
}

bool PDEPlugInInterface::shouldHide() { return true; }

void PDEPlugInInterface::PPDOptionKeyValueDidChange(const std::string&, const std::string&) {}

bool PDEPlugInInterface::restoreValuesAndReturnError(std::string*) {
  if (!pdeMainView) myLoad();
  // PPD defaults are applied first, ticket values then override them, and the constraints run
  // last.
  if (onColorView && onAdvancedView && painChange) painChange->defaultFromPPDInfoEachView();
  if (setting && session && painChange) painChange->getControlValueFromTickettEachView();
  if (pdeMainView) vColorPresetConstraints(compoundTable());
  return true;
}

bool PDEPlugInInterface::saveValuesAndReturnError(std::string*) {
  // The ticket is written only when both views, the settings, the session and painChange all
  // exist.
  if (onColorView && onAdvancedView && setting && session && painChange)
    painChange->setControlValueToTicketEachView();
  return true;
}

pdk::Value PDEPlugInInterface::summaryInfo() {
  if (!pdeMainView) myLoad();
  pdk::Value order = pdk::Value::array();
  pdk::Value dict = pdk::Value::dictionary();
  if (onColorView && onAdvancedView && painChange) painChange->getSummaryTextEachView(dict, order);
  // The order array filled by the views is stored in the dictionary under this key.
  dict.set("Summary Display Order", order);
  return dict;
}

std::vector<std::shared_ptr<pdk::Window>> PDEPlugInInterface::windows() {
  // Without a profile management window the list is empty.
  if (!profileControl || !profileControl->_profileManagementWindow) return {};
  return {profileControl->_profileManagementWindow};
}

std::vector<pdk::ViewRef> PDEPlugInInterface::scriptableViews() {
  std::vector<pdk::ViewRef> views;
  for (auto& obj : nibObjects_)
    if (auto view = std::dynamic_pointer_cast<pdk::View>(obj); view && !view->identifier.empty())
      views.push_back(view);
  return views;
}

pdk::Value PDEPlugInInterface::scriptingState() {
  pdk::Value state = pdk::Value::dictionary();
  // Reports "advanced" only when painChange exists and shows the advanced view.
  state.set("view", pdk::Value(painChange && painChange->isShowingAdvancedView() ? "advanced" : "basic"));
  return state;
}

COLORPANE_NAMESPACE_END

// The security panel: creation and destruction, the view description, the
// table of rows, the print-settings round trip and the refresh.
#include "securitypane/security_pde.h"

#include <iterator>

#include "pdk/syslog.h"
#include "securitypane/credential_codec.h"
#include "securitypane/edit_info_table.h"
#include "securitypane/framework/property_file.h"
#include "securitypane/full_user_name.h"
#include "securitypane/security_table.h"
#include "securitypane/security_ticket.h"
#include "securitypane/zn_text_field.h"

SECURITYPANE_NAMESPACE_BEGIN

namespace sf = securityframework;

namespace {

// These controls are disabled along with a disabled print-mode pop-up. The -1 ends the list, where
// UIConstraintsPPDDisableRelatedControl stops.
const int32_t kWaitModeRelated[] = {kWaitModeStaticTextID, -1};
const sf::UIConstraintsRelatedControls kWaitModeRelatedControls{1, kWaitModeRelated};

// One row of SecurityTable before the view description is loaded: the
// control by its outlet name.
struct SecurityRowLayout {
  // This is the outlet name; it is null only in the end row.
  const char* outlet;
  int16_t kind;
  const char* key;
  // PPDOptionKeyValueDidChange matches the host's option keyword against this field.
  const char* titleKey;
  bool appendColon;
};

// ControlTable builds the rows in this order. The last row, of kind kSecurityKindEnd, is the
// marker every loop over table() stops at. The label rows have no key, so the settings round trip
// skips them.
constexpr SecurityRowLayout kSecurityRowLayout[] = {
    {"waitModePopUp", kSecurityKindPopUp, kPrintModeKey, "PrintModeTLQ770", false},
    {"userAuthenticationCheckBox", kSecurityKindCheckBox, kAuthenticationKey, "ZNAuthenticationTLQ770", false},
    {"sectionManagementCheckBox", kSecurityKindCheckBox, kSectionManagementKey, "ZNSectionManagementTLQ770", false},
    {"userRadioButton", kSecurityKindRadioGroup, kUserTypeKey, nullptr, false},
    {"securePasswordEditText", kSecurityKindEditText, kSecureKey, "SecurePass", false},
    {"userNameEditText", kSecurityKindEditText, kUserNameKey, "UserName", false},
    {"userPasswordEditText", kSecurityKindEditText, kUserKey, "UserPass", false},
    {"sectionNameEditText", kSecurityKindEditText, kSectionNameKey, "SectionName", false},
    {"sectionPasswordEditText", kSecurityKindEditText, kSectionKey, "SectionPass", false},
    {"waitModeStaticText", kSecurityKindStaticText, nullptr, "PrintModeTLQ770", true},
    {"secureTitleStaticText", kSecurityKindStaticText, nullptr, "SecureTitle", false},
    {"securePasswordStaticText", kSecurityKindStaticText, nullptr, "SecurePass", true},
    {"userNameStaticText", kSecurityKindStaticText, nullptr, "UserName", true},
    {"userPasswordStaticText", kSecurityKindStaticText, nullptr, "UserPass", true},
    {"sectionNameStaticText", kSecurityKindStaticText, nullptr, "SectionName", true},
    {"sectionPasswordStaticText", kSecurityKindStaticText, nullptr, "SectionPass", true},
    {nullptr, kSecurityKindEnd, nullptr, nullptr, false},
};

// Each label with the control it names, by outlet: a label is hidden
// whenever its control is (a print mode the PPD lacks, a password field
// that is not a secure one).
struct LabelledControl {
  const char* label;
  const char* control;
};

// hideLabelsOfHiddenControls copies each control's hidden state to its label. A pair with either
// outlet missing is left alone. Two labels follow the secure password field.
constexpr LabelledControl kLabelledControls[] = {
    {"waitModeStaticText", "waitModePopUp"},
    {"secureTitleStaticText", "securePasswordEditText"},
    {"securePasswordStaticText", "securePasswordEditText"},
    {"userNameStaticText", "userNameEditText"},
    {"userPasswordStaticText", "userPasswordEditText"},
    {"sectionNameStaticText", "sectionNameEditText"},
    {"sectionPasswordStaticText", "sectionPasswordEditText"},
};

// Only the names listed here bind; setOutlet turns down any other name.
const pdk::OutletBinding<SecurityPDE> kOutlets[] = {
    pdk::outlet("pdeView", &SecurityPDE::pdeView),
    pdk::outlet("waitModePopUp", &SecurityPDE::waitModePopUp),
    pdk::outlet("userAuthenticationCheckBox", &SecurityPDE::userAuthenticationCheckBox),
    pdk::outlet("sectionManagementCheckBox", &SecurityPDE::sectionManagementCheckBox),
    pdk::outlet("userRadioButton", &SecurityPDE::userRadioButton),
    pdk::outlet("securePasswordEditText", &SecurityPDE::securePasswordEditText),
    pdk::outlet("userNameEditText", &SecurityPDE::userNameEditText),
    pdk::outlet("userPasswordEditText", &SecurityPDE::userPasswordEditText),
    pdk::outlet("sectionNameEditText", &SecurityPDE::sectionNameEditText),
    pdk::outlet("sectionPasswordEditText", &SecurityPDE::sectionPasswordEditText),
    pdk::outlet("waitModeStaticText", &SecurityPDE::waitModeStaticText),
    pdk::outlet("secureTitleStaticText", &SecurityPDE::secureTitleStaticText),
    pdk::outlet("securePasswordStaticText", &SecurityPDE::securePasswordStaticText),
    pdk::outlet("userNameStaticText", &SecurityPDE::userNameStaticText),
    pdk::outlet("userPasswordStaticText", &SecurityPDE::userPasswordStaticText),
    pdk::outlet("sectionNameStaticText", &SecurityPDE::sectionNameStaticText),
    pdk::outlet("sectionPasswordStaticText", &SecurityPDE::sectionPasswordStaticText),
};

// The pane's own classes, as the view description names them.
pdk::ObjectRef makePaneObject(const std::string& className) {
  // Any other class name gives null.
  if (className == "ZNTextField") return std::make_shared<ZNTextField>();
  if (className == "ZNSecureTextField") return std::make_shared<ZNSecureTextField>();
  return nullptr;
}

// Whether a row is a password field depends only on its control's class, and that decides
// encryption on store and load.
bool isSecureField(const SecurityRow& row) { return dynamic_cast<pdk::SecureTextField*>(row.control) != nullptr; }

// The row's text as the print settings store it: encoded, or "" unchanged.
void storeEditText(const pdk::Value& dictionary, const SecurityRow& row) {
  const std::string& text = *row.value;
  // Empty text is written as "" in every case, so the encoders never see empty text.
  if (text.empty()) {
    dictionary.set(row.key, pdk::Value(text));
  } else if (GetEditTextType(row.key) == kEditTypeNumeric) {
    SaveEditTextNumber(dictionary, row.key, text);
  } else if (isSecureField(row)) {
    SaveEditTextPassword(dictionary, row.key, kPanelKeyId, kPanelKeySubId, text);
  } else {
    SaveEditText(dictionary, row.key, text);
  }
}

// A stored edit text decoded; none when it does not decode (a password that
// does not decrypt loads as "").
std::optional<std::string> loadEditText(const pdk::Value& dictionary, const SecurityRow& row) {
  // Decoding uses the same order as storeEditText, so a value is read back the way it was written.
  std::optional<std::string> decoded;
  if (GetEditTextType(row.key) == kEditTypeNumeric) {
    LoadEditTextNumber(dictionary, row.key, &decoded);
  } else if (isSecureField(row)) {
    LoadEditTextPassword(dictionary, row.key, kPanelKeyId, kPanelKeySubId, &decoded);
  } else {
    LoadEditText(dictionary, row.key, &decoded);
  }
  return decoded;
}

}  // namespace

// These are the panel keys whose constraints the pane list picks up, each with its control ID in
// the control data table. The print mode also disables its label through kWaitModeRelatedControls,
// and the empty key ends the table.
const sf::UIConstraintsKeyEntry SetupPPDKeyTableSecurity[] = {
    {"PrintModeTLQ770", kWaitModePopUpID, &kWaitModeRelatedControls},
    {"ZNAuthenticationTLQ770", kUserAuthenticationCheckBoxID, nullptr},
    {"ZNSectionManagementTLQ770", kSectionManagementCheckBoxID, nullptr},
    {"", 0, nullptr},
};

// The PPD and view come first so that the table exists. The session, the constraint copy and the
// pane list are then set up before the first updateUI runs UpdateCST. Without a table the callback
// and bundle are dropped and null is returned; the constraint lists already made are freed by the
// destructor.
SecurityPDE* SecurityPDE::initWithCallback(const pdk::PDEHostCallbackRef& callback, const pdk::BundleRef& bundle) {
  pdePluginCallbackObject = callback;
  ppd = callback ? callback->ppdFile() : nullptr;
  pluginBundle = bundle;
  flagAdmin = sf::ZNPropertyIsWritable();
  // Without a PPD or a loaded view the rows stay empty, and the check below fails.
  if (ppd && loadSecurityView()) ControlTable();

  mSession.object = callback.get();
  mSession.Context = &mCoreContext;
  mSession.Bundle = bundle;
  sf::PDECoreOnInitialize(mZNSession);
  sf::UIConstraintsPPDInitializeArgument(ppd, &mCoreContext.CstList);
  mPPDCstTable = sf::CreateUIConstrainstPPDListForEveryUserPaneArgument(SetupPPDKeyTableSecurity, &mPPDCstTableCount,
                                                                         &mCoreContext.CstList);
  if (!table()) {
    pdePluginCallbackObject.reset();
    pluginBundle.reset();
    mSession.object = nullptr;
    return nullptr;
  }
  // PPD defaults come first, stored print settings then override them, and updateUI shows the
  // result.
  setDefaults(ppd, table());
  // The handler captures this; the destructor removes the observer.
  paperObserver_ = pdk::NotificationCenter::defaultCenter().addObserver(
      pdk::kPMPrintDestinationPaperDidChangeNotification, [this](const std::string&, const void*) { updatePaperSize(); });
  getPPDSettingsFromPrintSettings();
  updateUI();
  return this;
}

SecurityPDE::~SecurityPDE() {
  if (paperObserver_) pdk::NotificationCenter::defaultCenter().removeObserver(paperObserver_);
  // The fields may outlive the panel in a host's hands; they must not keep
  // pointing into the freed rows or at the panel.
  setFieldDelegates(nullptr);
  for (SecurityRow& row : SecurityTable) {
    if (auto* field = dynamic_cast<ZNEditField*>(row.control)) field->setTable(nullptr);
  }
  // The pane arrays are freed before the copied constraints are dropped.
  sf::ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&mCoreContext.CstList);
  sf::UIConstraintsPPDFinalize(&mCoreContext.CstList);
  sf::CTblRelease(&mCTLtableRef);
}

// The host links are dropped but the rows are kept; printSettings() and printSession() return null
// from here on.
void SecurityPDE::terminate() {
  pdePluginCallbackObject.reset();
  mSession.object = nullptr;
  mSession.session = nullptr;
  ppd = nullptr;
}

// The view loads only once. On failure the error is logged and the view is cleared, so a later
// panelView can try again.
bool SecurityPDE::loadSecurityView() {
  if (pdeView) return true;
  const std::string path = pluginBundle ? pluginBundle->pathForResource("SecurityPDE", "plist") : std::string();
  pdk::ViewDescriptionResult loaded = pdk::loadViewDescription(path, this, makePaneObject);
  if (!loaded.ok || !pdeView) {
    pdk::systemLog(pdk::LogPriority::Error, "[Security]cannot load SecurityPDE: %s", loaded.error.c_str());
    pdeView.reset();
    return false;
  }
  // The loaded top-level objects stay alive as long as the panel.
  nibObjects_ = std::move(loaded.objects);
  return true;
}

bool SecurityPDE::setOutlet(const std::string& name, const pdk::ObjectRef& value) {
  if (!pdk::bindOutlet(kOutlets, *this, name, value)) return false;
  // Every bound object is also kept by name, for the look-ups in ControlTable and
  // hideLabelsOfHiddenControls.
  outlets_[name] = value;
  return true;
}

pdk::Action SecurityPDE::actionNamed(const std::string& selector) {
  // Only "SecurityAction:" is wired; any other selector gets an empty action.
  if (selector == "SecurityAction:") return [this](pdk::Control* sender) { SecurityAction(sender); };
  return {};
}

// Rebuilds the rows from the layout. Delegates and the fields' table links are cleared first,
// because clear() frees the rows they point into.
void SecurityPDE::ControlTable() {
  setFieldDelegates(nullptr);
  for (SecurityRow& row : SecurityTable) {
    if (auto* field = dynamic_cast<ZNEditField*>(row.control)) field->setTable(nullptr);
  }
  SecurityTable.clear();
  for (const SecurityRowLayout& layout : kSecurityRowLayout) {
    SecurityRow row;
    if (layout.outlet) {
      auto found = outlets_.find(layout.outlet);
      // A missing outlet, or one that is not a view, leaves the row without a control; the loops
      // skip such rows.
      row.control = found == outlets_.end() ? nullptr : dynamic_cast<pdk::View*>(found->second.get());
    }
    row.kind = layout.kind;
    row.key = layout.key;
    row.titleKey = layout.titleKey;
    row.appendColon = layout.appendColon;
    SecurityTable.push_back(row);
  }
  initializeUI(ppd, table(), kSecurityBundleIdentifier);
  ZNTextFieldSetup(table());
  ZNTextFieldClassCheck(table());
  hideLabelsOfHiddenControls();
  // Delegates are set again only once the rows are final.
  setFieldDelegates(this);

  // Only these four controls enter the control data table that the constraint pass works on; the
  // text fields and radio group do not. The pass skips the static text, but its ID lets the
  // related-control list disable it.
  const sf::PDEControlSource sources[] = {
      {kWaitModePopUpID, waitModePopUp.get(), sf::kControlKindPopupButton, kPrintModeKey},
      {kUserAuthenticationCheckBoxID, userAuthenticationCheckBox.get(), sf::kControlKindCheckBox, kAuthenticationKey},
      {kSectionManagementCheckBoxID, sectionManagementCheckBox.get(), sf::kControlKindCheckBox, kSectionManagementKey},
      {kWaitModeStaticTextID, waitModeStaticText.get(), sf::kControlKindStaticText, kPrintModeKey},
  };
  const int16_t boundControlCount = static_cast<int16_t>(std::size(sources));
  // The old table is released first, so repeated calls do not pile tables up.
  sf::CTblRelease(&mCTLtableRef);
  sf::CTblCreate(&mCTLtableRef, sources, boundControlCount, ppd);
}

void SecurityPDE::setFieldDelegates(pdk::TextFieldDelegate* delegate) {
  for (SecurityRow& row : SecurityTable) {
    auto* field = dynamic_cast<pdk::TextField*>(row.control);
    if (row.kind == kSecurityKindEditText && field) field->delegate = delegate;
  }
}

void SecurityPDE::hideLabelsOfHiddenControls() {
  auto view = [this](const char* outlet) -> pdk::View* {
    auto found = outlets_.find(outlet);
    return found == outlets_.end() ? nullptr : dynamic_cast<pdk::View*>(found->second.get());
  };
  for (const LabelledControl& pair : kLabelledControls) {
    pdk::View* label = view(pair.label);
    pdk::View* control = view(pair.control);
    if (label && control) label->setHidden(control->isHidden());
  }
}

pdk::PrintSettings* SecurityPDE::printSettings() const {
  return pdePluginCallbackObject ? pdePluginCallbackObject->printSettings() : nullptr;
}

pdk::PrintSession* SecurityPDE::printSession() const {
  return pdePluginCallbackObject ? pdePluginCallbackObject->printSession() : nullptr;
}

pdk::ViewRef SecurityPDE::panelView() {
  if (!pdeView) loadSecurityView();
  // The rows are built lazily when the view has loaded but the table is still missing.
  if (!table() && pdeView) ControlTable();
  return pdeView;
}

std::string SecurityPDE::panelName() {
  // The name is cached after the first call; without a bundle the key itself is shown.
  if (!thePDEName) thePDEName = pluginBundle ? pluginBundle->localizedString("PDETitle") : std::string("PDETitle");
  return *thePDEName;
}

std::string SecurityPDE::panelKind() { return kSecurityBundleIdentifier; }

pdk::Value SecurityPDE::supportedPPDOptionKeys() { return CustomSupportedPPDOptionKeys(table()); }

void SecurityPDE::willShow() { updateUI(); }

// Ends editing in each enabled text field and always agrees to hide.
bool SecurityPDE::shouldHide() {
  for (SecurityRow* row = table(); row && row->kind != kSecurityKindEnd; ++row) {
    auto* field = dynamic_cast<pdk::TextField*>(row->control);
    if (row->kind == kSecurityKindEditText && field && field->isEnabled()) field->abortEditing();
  }
  return true;
}

void SecurityPDE::PPDOptionKeyValueDidChange(const std::string& option, const std::string& choice) {
  for (SecurityRow* row = table(); row && row->kind != kSecurityKindEnd; ++row) {
    // Only the first matching row that is not a label takes the choice.
    if (row->kind != kSecurityKindStaticText && row->titleKey && option == row->titleKey) {
      row->value = choice;
      break;
    }
  }
  updateUI();
}

bool SecurityPDE::restoreValuesAndReturnError(std::string*) {
  // Restoring goes back to PPD defaults and then rereads the print settings, but only when rows
  // exist.
  setDefaults(ppd, table());
  if (table()) getPPDSettingsFromPrintSettings();
  updateUI();
  return true;
}

bool SecurityPDE::saveValuesAndReturnError(std::string*) {
  // The flag is cleared so that only this save's alert counts for the next shouldPrint. The save
  // reports success even when the check fails; the failure reaches the user through the alert and
  // the switched-back options.
  saveAlertJustShown_ = false;
  updateUI();
  SecurityErrorCheck(false);
  return true;
}

void SecurityPDE::updatePaperSize() { updateUI(); }

// Fills the rows from the stored settings. A key that is absent leaves the row's value, such as a
// default, unchanged.
void SecurityPDE::getPPDSettingsFromPrintSettings() {
  SecurityRow* rows = table();
  const pdk::Value dictionary = ticketGetModelDictionary(printSettings(), printSession());
  if (!rows || !dictionary.isDictionary()) return;
  for (SecurityRow* row = rows; row->kind != kSecurityKindEnd; ++row) {
    if (row->kind == kSecurityKindStaticText || !row->key) continue;
    // A value that is not a string counts as absent.
    const pdk::Value stored = dictionary.get(row->key);
    if (!stored.isString()) continue;
    std::optional<std::string> value = stored.asString();
    // An empty stored text stays "". Otherwise the text is decoded, and a value that does not
    // decode keeps the raw stored string.
    if (row->kind == kSecurityKindEditText && !value->empty()) {
      if (std::optional<std::string> decoded = loadEditText(dictionary, *row)) value = decoded;
    }
    row->value = value;
  }
}

void SecurityPDE::writePPDSettingsToPrintSettings() {
  const pdk::Value dictionary = ticketGetModelDictionary(printSettings(), printSession());
  if (!dictionary.isDictionary()) return;
  for (SecurityRow* row = table(); row && row->kind != kSecurityKindEnd; ++row) {
    // Rows without a value are not written, so the stored setting for them stays as it is.
    if (row->kind == kSecurityKindStaticText || !row->key || !row->value) continue;
    if (row->kind == kSecurityKindEditText) {
      storeEditText(dictionary, *row);
    } else {
      dictionary.set(row->key, pdk::Value(*row->value));
    }
  }
  // The login name is written on every write.
  dictionary.set(kLoginNameKey, pdk::Value(NSFullUserName()));
}

void SecurityPDE::showRowValue(SecurityRow* row) {
  // When the control cannot show the value (a non-zero result), the row takes the control's value
  // instead, so row and control agree.
  if (setPPDValueToControl(row, row->value) != 0) row->value = getPPDValueFromControl(row);
}

// A refresh writes the rows, runs the constraint pass, which may move ticket choices and disable
// controls, and rereads the rows so they carry the moved choices. It then shows each row, reads
// text rows back from their fields and records their old value. The enabling rules come last; they
// touch none of the four controls in the constraint table.
void SecurityPDE::updateUI() {
  writePPDSettingsToPrintSettings();
  UpdateCST();
  getPPDSettingsFromPrintSettings();
  SecurityRow* rows = table();
  if (!rows) {
    pdk::systemLog(pdk::LogPriority::Error, "[Security]updateUI");
    return;
  }
  for (SecurityRow* row = rows; row->kind != kSecurityKindEnd; ++row) {
    if (!row->value) continue;
    showRowValue(row);
    if (row->kind != kSecurityKindEditText) continue;
    row->value = getPPDValueFromControl(row);
    if (auto* field = dynamic_cast<ZNEditField*>(row->control); field && row->value) field->setOldValue(*row->value);
  }
  SecurityEnableControls();
}

void SecurityPDE::UpdateCST() {
  // The pane's constraint list is made with the panel; a PPD without any
  // constraint on its keys still gets the pass, which disables a pop-up left
  // with one choice.
  if (mCoreContext.CstList.iNumOfLocalAlloc == 0) return;
  // Everything is enabled first, because a pass only disables.
  mEnableALL(mCTLtableRef);
  sf::UpdateUIConstraintsPPDArgument(mPPDCstTable, mPPDCstTableCount, SetupPPDKeyTableSecurity,
                                     kSetupPPDKeyTableSecurityCount, mCTLtableRef, mZNSession);
}

void SecurityPDE::SecurityAction(pdk::Control* sender) {
  // The sender's new choice goes into the ticket through its control data record, when it has one,
  // before the rows are updated.
  const int32_t id = sf::CTblGetID(mCTLtableRef, sender);
  if (sf::PDEControlData* record = sf::PDEControlDataGetByID(mCTLtableRef, id)) {
    sf::UpdateTicketWithPDEControl(record, mZNSession);
  }
  SecurityRow* rows = table();
  if (!rows) {
    pdk::systemLog(pdk::LogPriority::Error, "[Security]Action");
    return;
  }
  // Any action counts as a user change: pending reset notices are dropped, so printing is allowed
  // again.
  userChangedControl();
  const int32_t index = searchTableIndex(rows, sender);
  // Labels carry no value, so their rows are not read back.
  if (index >= 0 && rows[index].kind != kSecurityKindStaticText) rows[index].value = getPPDValueFromControl(&rows[index]);
  updateUI();
}

void SecurityPDE::controlTextDidChange(pdk::TextField*) { userChangedControl(); }

// Typing in a field counts the same as a control action.
void SecurityPDE::userChangedControl() {
  // The user has the pane in front of them: what a save switched back is seen.
  resetNotices_.clear();
  saveAlertJustShown_ = false;
}

SECURITYPANE_NAMESPACE_END

// ProfileControl: outlets, opening and closing the window, and the state of
// its controls.
#include "colorpane/profile_control.h"

#include "colorpane/input_key_filter.h"
#include "colorpane/pde_common.h"
#include "colorpane/quick_color_rules.h"
#include "pdk/system_root.h"

COLORPANE_NAMESPACE_BEGIN

namespace {

using PC = ProfileControl;

// Binds each outlet name from the view description to its member; setOutlet looks the name up in
// this table through pdk::bindOutlet.
const pdk::OutletBinding<PC> kOutlets[] = {
    pdk::outlet("_profileManagementWindow", &PC::_profileManagementWindow),
    pdk::outlet("_profileTableView", &PC::_profileTableView),
    pdk::outlet("_profileMenu", &PC::_profileMenu),
    pdk::outlet("_addButton", &PC::_addButton),
    pdk::outlet("_editButton", &PC::_editButton),
    pdk::outlet("_deleteButton", &PC::_deleteButton),
    pdk::outlet("_editGroupBox", &PC::_editGroupBox),
    pdk::outlet("_fileNameText", &PC::_fileNameText),
    pdk::outlet("_profileNameText", &PC::_profileNameText),
    pdk::outlet("_locationText", &PC::_locationText),
    pdk::outlet("_fileNameEdit", &PC::_fileNameEdit),
    pdk::outlet("_profileNameEdit", &PC::_profileNameEdit),
    pdk::outlet("_locationMenu", &PC::_locationMenu),
    pdk::outlet("_browse", &PC::_browse),
    pdk::outlet("_localOK", &PC::_localOK),
    pdk::outlet("_localCancel", &PC::_localCancel),
    pdk::outlet("onAdvancedView", &PC::onAdvancedView),
};

// Limits and input classes of the two name fields.
constexpr int32_t kFileNameMaxLength = 31;
// Passed with kFileNameMaxLength to the file-name field's setMaxLength; the profile-name field
// passes 0 as its extension limit instead.
constexpr int32_t kFileNameMaxExtension = 3;
constexpr int32_t kProfileNameMaxLength = 30;

// Columns whose cells show text, and their font.
constexpr const char* kTextColumns[] = {"filename", "profilename", "location"};
// The text columns' cells get a 12-point system font, while the table as a whole gets a 9-point
// user font in prepareTableAndChooser.
constexpr double kCellFontSize = 12;
constexpr double kTableFontSize = 9;

// Tolerates a null control, so an outlet the view description did not connect is skipped rather
// than dereferenced.
void setEnabled(const std::shared_ptr<pdk::Control>& control, bool enabled) {
  if (control) control->setEnabled(enabled);
}

}  // namespace

// All six lists are allocated here, so workingLists and deletedLists never hold null pointers;
// readWorkingLists and the accessors dereference them unchecked.
ProfileControl::ProfileControl()
    : plistRGBDict(std::make_unique<profiles::ProfileList>()),
      plistSIMDict(std::make_unique<profiles::ProfileList>()),
      plistDSTDict(std::make_unique<profiles::ProfileList>()),
      plistRGBDelete(std::make_unique<profiles::ProfileList>()),
      plistSIMDDelete(std::make_unique<profiles::ProfileList>()),
      plistDSTDelete(std::make_unique<profiles::ProfileList>()) {}

bool ProfileControl::setOutlet(const std::string& name, const pdk::ObjectRef& value) {
  return pdk::bindOutlet(kOutlets, *this, name, value);
}

// Maps a selector string to a callable that invokes the matching member on this controller. The
// callable captures the raw this pointer, so it must not outlive the controller.
pdk::Action ProfileControl::actionNamed(const std::string& selector) {
  static const struct {
    const char* selector;
    void (ProfileControl::*method)(pdk::Control*);
  } kActions[] = {
      {"showProfileManagementWindow:", &PC::showProfileManagementWindow},
      {"profileMenu:", &PC::profileMenu},
      {"addButton:", &PC::addButton},
      {"editButton:", &PC::editButton},
      {"deleteButton:", &PC::deleteButton},
      {"browseButton:", &PC::browseButton},
      {"profileOK:", &PC::profileOK},
      {"profileCancel:", &PC::profileCancel},
      {"profileWindowOK:", &PC::profileWindowOK},
      {"profileWindowCancel:", &PC::profileWindowCancel},
  };
  // A linear search over the ten selectors; an unknown selector yields an empty Action.
  for (auto& action : kActions)
    if (selector == action.selector) return [this, method = action.method](pdk::Control* s) { (this->*method)(s); };
  return {};
}

// The order RGB, SIM, DST matches list classes 0 to 2, which readWorkingLists and
// currentProfileDict index by.
std::array<profiles::ProfileList*, 3> ProfileControl::workingLists() const {
  return {plistRGBDict.get(), plistSIMDict.get(), plistDSTDict.get()};
}

std::array<profiles::ProfileList*, 3> ProfileControl::deletedLists() const {
  return {plistRGBDelete.get(), plistSIMDDelete.get(), plistDSTDelete.get()};
}

// Without a window outlet nothing happens. Each opening re-reads the lists, so edits from a
// cancelled opening are gone. runModalForWindow blocks until closeWindow stops the session.
void ProfileControl::showProfileManagementWindow(pdk::Control*) {
  if (!_profileManagementWindow) return;
  initWithProfileControl();
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  // Without a bundle the untranslated key itself becomes the title.
  _profileManagementWindow->setTitle(bundle ? bundle->localizedString("ProfileTitle") : std::string("ProfileTitle"));
  pdk::Application::shared().runModalForWindow(*_profileManagementWindow);
}

void ProfileControl::initWithProfileControl() {
  // What the pop-ups show now is stored, so that the OK can reload it.
  buttonIdentify = kEditNone;
  // Stores the pop-ups' current values, so that profileWindowOK's getControlValueFromTicket can
  // restore them after the pop-ups are rebuilt.
  if (onAdvancedView) onAdvancedView->setControlValueToTicket();
  // The printer's connection decides how the lists are read and written.
  protocolType = PDECommon::commoniGetProtocol(session);

  offerLocations();
  prepareTableAndChooser();
  prepareNameFields();
  // Browsing: only adding is possible.
  vHandlingButtonSetDisable(true, false, false);
  vProfileSettingsAllDisablePart();
  // The lists are read after the controls are prepared, and the table reload below then shows the
  // new rows.
  readWorkingLists();
  // No row selected.
  if (_profileTableView) {
    _profileTableView->reloadData();
    _profileTableView->deselectAll();
  }
}

void ProfileControl::offerLocations() {
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  if (bundle && _locationMenu) {
    _locationMenu->removeAllItems();
    // Only one item is added, so index 0 is always the disk, which chosenLocation maps to
    // kLocationDisk.
    _locationMenu->addItem(bundle->localizedString("Disk"));
  }
}

void ProfileControl::prepareTableAndChooser() {
  if (_profileTableView) {
    _profileTableView->setFont(pdk::Font::userFontOfSize(kTableFontSize));
    for (const char* id : kTextColumns)
      if (pdk::TableColumn* column = _profileTableView->tableColumnWithIdentifier(id))
        column->dataCell()->setFont(pdk::Font::systemFontOfSize(kCellFontSize));
    // The inmenu column's cell is given an empty title.
    if (pdk::TableColumn* column = _profileTableView->tableColumnWithIdentifier("inmenu"))
      column->dataCell()->setTitle("");
  }
  fileExistIcon_ = pdk::Image::imageWithContentsOfFile(pdk::systemPath(kFileExistIconPath));
  setEnabled(_profileMenu, true);
  // Selecting the RGB class here decides which working list currentProfileDict returns until the
  // user changes the chooser.
  if (_profileMenu) _profileMenu->selectItemAtIndex(profiles::kListClassRGB);
  vProfileSettingsClearEditText();
}

void ProfileControl::prepareNameFields() {
  if (_fileNameEdit) {
    _fileNameEdit->setMaxLength(kFileNameMaxLength, kFileNameMaxExtension);
    // The file name accepts only kInputKeyAsciiAppoint characters; setOperateControl ties the
    // local OK button to this field.
    _fileNameEdit->setInputKey(kInputKeyAsciiAppoint);
    _fileNameEdit->setOperateControl(_localOK);
  }
  if (_profileNameEdit) {
    _profileNameEdit->setMaxLength(kProfileNameMaxLength, 0);
    _profileNameEdit->setInputKey(kInputKeyAscii);
  }
}

void ProfileControl::readWorkingLists() {
  const std::array<profiles::ProfileList*, 3> working = workingLists();
  // All lists are emptied first: a new opening has no deletions, and a failed read must not leave
  // old rows behind.
  for (profiles::ProfileList* list : working) *list = profiles::ProfileList{};
  for (profiles::ProfileList* list : deletedLists()) *list = profiles::ProfileList{};
  for (int32_t listClass = 0; listClass < 3; ++listClass) {
    const int32_t read = isNoWalkPrinter() ? profiles::ZNPListReadProfile_Dict_Pap(working[listClass], listClass)
                                           : profiles::ZNPListReadProfile_Dict(working[listClass], listClass);
    // A nonzero result empties that one list, so a partly read list never shows; the other classes
    // keep what they read.
    if (read != 0) *working[listClass] = profiles::ProfileList{};
  }
}

void ProfileControl::profileWindowOK(pdk::Control*) {
  // On a failed write the function returns before closeWindow, so the window stays open with every
  // edit intact.
  if (!writeWorkingLists()) return;
  // The profile pop-ups anew; a chosen profile that left them falls back to
  // its PPD default; then the Quick Colour rules.
  if (onAdvancedView) {
    // Rebuilds the profile pop-ups from the written lists, then reloads the values stored by
    // initWithProfileControl.
    onAdvancedView->createPDEItemForPPDKey();
    onAdvancedView->getControlValueFromTicket();
  }
  // When the panel never called setConstTable, the Quick Colour constraints are skipped.
  if (constTable) vColorPresetConstraints(constTable);
  closeWindow(pdk::kModalResponseOK);
}

bool ProfileControl::writeWorkingLists() {
  // Only printers without walk are checked before writing; other printers go straight to the
  // write.
  if (isNoWalkPrinter() &&
      !profiles::fileMappingKeepsAllEdited(plistRGBDict.get(), plistSIMDict.get(), plistDSTDict.get(),
                                           plistRGBDelete.get(), plistSIMDDelete.get(), plistDSTDelete.get())) {
    showAlert("ProfileListFull", "ProfileListFullInfo");
    return false;
  }
  // The write for a printer without walk also takes the deleted-entry tables for its merge with
  // the file; the other write takes only the three working lists.
  const int32_t written =
      isNoWalkPrinter()
          ? profiles::ZNPListWriteProfile_All_Pap(plistRGBDict.get(), plistSIMDict.get(), plistDSTDict.get(),
                                                  plistRGBDelete.get(), plistSIMDDelete.get(), plistDSTDelete.get())
          : profiles::ZNPListWriteProfile_All(plistRGBDict.get(), plistSIMDict.get(), plistDSTDict.get());
  if (written != 0) {
    showAlert("ProfileSaveFailed", "ProfileSaveFailedInfo");
    return false;
  }
  return true;
}

void ProfileControl::profileWindowCancel(pdk::Control*) { closeWindow(pdk::kModalResponseCancel); }

// The modal session is stopped first, so that runModalForWindow returns with `response`, and only
// then is the window closed.
void ProfileControl::closeWindow(int response) {
  pdk::Application::shared().stopModalWithCode(response);
  if (_profileManagementWindow) _profileManagementWindow->close();
}

void ProfileControl::vHandlingButtonSetDisable(bool add, bool edit, bool remove) {
  setEnabled(_addButton, add);
  setEnabled(_editButton, edit);
  setEnabled(_deleteButton, remove);
}

void ProfileControl::vProfileSettingsClearEditText() {
  if (_fileNameEdit) _fileNameEdit->setStringValue("");
  if (_profileNameEdit) _profileNameEdit->setStringValue("");
  if (_locationMenu) _locationMenu->selectItemAtIndex(0);
}

void ProfileControl::vProfileSettingsAllDisablePart() { setEditPartEnabled(false); }

void ProfileControl::vProfileSettingsAllEnablePart() { setEditPartEnabled(true); }

void ProfileControl::setEditPartEnabled(bool enabled) {
  // Nine controls; the add, edit and delete buttons and the group box are not among them.
  const std::shared_ptr<pdk::Control> part[] = {_fileNameText,    _profileNameText, _locationText,
                                                _fileNameEdit,    _profileNameEdit, _locationMenu,
                                                _browse,          _localCancel,     _localOK};
  for (const std::shared_ptr<pdk::Control>& control : part) setEnabled(control, enabled);
}

profiles::ProfileList* ProfileControl::currentProfileDict() {
  // Without a chooser the index is -1, and any index outside 0 to 2 yields null, so every caller
  // must check the result.
  const int index = _profileMenu ? _profileMenu->indexOfSelectedItem() : -1;
  return index >= 0 && index < 3 ? workingLists()[static_cast<size_t>(index)] : nullptr;
}

profiles::ProfileList* ProfileControl::currentDeletedDict() {
  const int index = _profileMenu ? _profileMenu->indexOfSelectedItem() : -1;
  return index >= 0 && index < 3 ? deletedLists()[static_cast<size_t>(index)] : nullptr;
}

bool ProfileControl::isCustomProfile() {
  const profiles::ProfileEntry* entry = selectedEntry();
  // With no row selected the result is false.
  return entry && profiles::isPrinterProfile(entry->InMenu);
}

bool ProfileControl::isNoWalkPrinter() const {
  // Only AppleTalk and USB connections count; every other protocol, including the initial -1,
  // takes the walk path.
  return protocolType == kProtocolAppleTalk || protocolType == kProtocolUSB;
}

void ProfileControl::showAlert(const char* messageKey, const char* informativeKey) const {
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  pdk::Alert alert;
  // Each text falls back to its key when no bundle is found.
  alert.setMessageText(bundle ? bundle->localizedString(messageKey) : std::string(messageKey));
  alert.setInformativeText(bundle ? bundle->localizedString(informativeKey) : std::string(informativeKey));
  alert.runModal();
}

std::string ProfileControl::locationLabel(int32_t location) const {
  // Any location other than disk or card gets an empty label. A card label can still appear for
  // entries read from the file, even though the menu offers only the disk.
  if (location != profiles::kLocationDisk && location != profiles::kLocationCard) return "";
  const char* key = location == profiles::kLocationDisk ? "Disk" : "Card";
  pdk::BundleRef bundle = PDECommon::commonGetBundle();
  return bundle ? bundle->localizedString(key) : std::string(key);
}

COLORPANE_NAMESPACE_END

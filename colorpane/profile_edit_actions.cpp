// ProfileControl's edit actions: the list chooser, adding, editing and
// deleting entries, browsing for a file name, and the local OK and Cancel
// that accept or drop the edit in progress.
#include <array>
#include <cstring>
#include <memory>

#include "colorpane/input_key_filter.h"
#include "colorpane/pde_common.h"
#include "colorpane/profile_control.h"
#include "pdk/system_root.h"
#include "pdk/text.h"

COLORPANE_NAMESPACE_BEGIN

namespace {

using profiles::ProfileEntry;
using profiles::ProfileList;

constexpr int32_t kBrowsedNameMaxLength = 31;
// Entries added in the window are numbered after the printer's rows.
constexpr int32_t kAddedIndexBase = 500;
constexpr int32_t kAddedInMenu = profiles::kInMenuRegisteredShown;
constexpr int32_t kAddedProfileClass = 2;
constexpr int32_t kAddedAvailability = 3;

// Whether another entry of `list` than `edited` holds the pair (file name,
// location), which names one profile.
bool namesAnotherEntry(const ProfileList& list, const std::string& fileName, int32_t location,
                       const ProfileEntry* edited) {
  for (int32_t b = 0; b < profiles::usedSlotCount(&list); ++b) {
    const ProfileEntry& other = list.entry[b];
    if (&other != edited && profiles::fieldText(other.FileName) == fileName && other.Location == location) return true;
  }
  return false;
}

// Make the entry added in `slot` a registered profile shown in the menus.
void registerAddedEntry(ProfileList* list, ProfileEntry* entry, int32_t slot) {
  entry->IndexOnDevice = kAddedIndexBase + slot;
  entry->InMenu = kAddedInMenu;
  entry->ProfileClass = kAddedProfileClass;
  entry->ProfileAvailability = kAddedAvailability;
  ++list->iNum;
}

// Whether a browsed file name may stand in the file-name field: at most 31
// units, printer file-name characters only, at most one dot.
bool isAcceptableBrowsedName(const std::string& name) {
  const std::u16string units = pdk::utf16FromUtf8(name);
  if (units.empty() || units.size() > static_cast<size_t>(kBrowsedNameMaxLength)) return false;
  std::u16string kept = units;
  CheckUniCharString(units.data(), static_cast<int32_t>(units.size()), kInputKeyAsciiAppoint, &kept);
  if (kept != units) return false;
  return units.find(u'.') == units.rfind(u'.');
}

}  // namespace

void ProfileControl::profileMenu(pdk::Control*) {
  if (_profileTableView) _profileTableView->deselectAll();
  vProfileSettingsClearEditText();
  vHandlingButtonSetDisable(true, false, false);
  if (_profileTableView) _profileTableView->reloadData();
}

void ProfileControl::addButton(pdk::Control*) {
  vProfileSettingsClearEditText();
  if (_profileMenu) _profileMenu->setEnabled(false);
  vHandlingButtonSetDisable(false, false, false);
  vProfileSettingsAllEnablePart();
  // Nothing to accept until a file name is typed or browsed.
  if (_localOK) _localOK->setEnabled(false);
  buttonIdentify = kEditAdding;
}

void ProfileControl::editButton(pdk::Control*) {
  vHandlingButtonSetDisable(false, false, false);
  if (isCustomProfile()) {
    // A printer profile keeps its file name and location.
    if (_profileNameText) _profileNameText->setEnabled(true);
    if (_profileNameEdit) _profileNameEdit->setEnabled(true);
    if (_localCancel) _localCancel->setEnabled(true);
    if (_localOK) _localOK->setEnabled(true);
  } else {
    vProfileSettingsAllEnablePart();
  }
  if (_profileMenu) _profileMenu->setEnabled(false);
  buttonIdentify = kEditEditing;
}

void ProfileControl::deleteButton(pdk::Control*) {
  vHandlingButtonSetDisable(true, false, false);
  vProfileSettingsAllDisablePart();
  ProfileList* list = currentProfileDict();
  const ProfileEntry* entry = selectedEntry();
  if (list && entry) {
    const int32_t row = static_cast<int32_t>(entry - list->entry);
    const int32_t count = profiles::usedSlotCount(list);
    // The merge of a printer without walk must not bring it back from the file.
    if (isNoWalkPrinter()) rememberDeleted(*entry);
    std::memmove(&list->entry[row], &list->entry[row + 1], sizeof(ProfileEntry) * static_cast<size_t>(count - row - 1));
    // The slot left free is cleared whole: an empty slot holds no names.
    list->entry[count - 1] = ProfileEntry{};
    list->iNum = count - 1;
  }
  if (_profileTableView) {
    _profileTableView->reloadData();
    _profileTableView->deselectAll();
  }
}

void ProfileControl::browseButton(pdk::Control*) {
  auto panel = pdk::OpenPanel::openPanel();
  if (panel->runModalForDirectory(pdk::systemPath(kProfileBrowseFolder), "", {}) != pdk::kModalResponseOK) return;
  if (!_fileNameEdit) return;
  _fileNameEdit->setStringValue("");
  if (_localOK) _localOK->setEnabled(false);
  // Only the file's name is taken; the file is neither read nor copied.
  const std::string& path = panel->filename();
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (!isAcceptableBrowsedName(name)) return;
  _fileNameEdit->setStringValue(name);
  _fileNameEdit->setOldString(name);
  if (_localOK) _localOK->setEnabled(true);
}

void ProfileControl::profileOK(pdk::Control*) {
  ProfileList* list = currentProfileDict();
  if (!list || !_fileNameEdit || !_profileNameEdit) return;
  // A file name is required and may not begin with a dot.
  const std::string fileName = _fileNameEdit->stringValue();
  const std::string profileName = _profileNameEdit->stringValue();
  if (fileName.empty() || fileName[0] == '.') return;

  EditTarget edit;
  if (!findEditTarget(list, &edit)) return;
  const int32_t location = chosenLocation(edit.entry);
  // The pair (file name, location) names one profile of the list.
  if (namesAnotherEntry(*list, fileName, location, edit.entry)) return;
  if (!takeEditTarget(list, fileName, location, &edit)) return;

  // The fields keep their texts within 31 bytes.
  if (edit.setIdentity) {
    profiles::setFieldText(edit.entry->FileName, fileName);
    edit.entry->Location = location;
  }
  profiles::setFieldText(edit.entry->ProfileName, profileName);
  if (buttonIdentify == kEditAdding) registerAddedEntry(list, edit.entry, edit.slot);
  endEdit();
}

bool ProfileControl::findEditTarget(ProfileList* list, EditTarget* edit) {
  if (buttonIdentify == kEditEditing) {
    edit->entry = selectedEntry();
    // Printer profiles keep their file name and location.
    edit->setIdentity = edit->entry && !profiles::isPrinterProfile(edit->entry->InMenu);
    return edit->entry != nullptr;
  }
  if (buttonIdentify != kEditAdding) return false;
  for (int32_t i = 0; i < profiles::kProfileSlotCount && edit->slot < 0; ++i)
    if (list->entry[i].InMenu == profiles::kInMenuEmpty) edit->slot = i;
  return true;
}

int32_t ProfileControl::chosenLocation(const ProfileEntry* edited) const {
  // The first location item is the disk. No item shows while an entry kept
  // elsewhere is edited: it stays where it is.
  const int k = _locationMenu ? _locationMenu->indexOfSelectedItem() : 0;
  return k == 0 ? profiles::kLocationDisk : k < 0 && edited ? edited->Location : profiles::kLocationCard;
}

bool ProfileControl::takeEditTarget(ProfileList* list, const std::string& fileName, int32_t location,
                                    EditTarget* edit) {
  if (buttonIdentify == kEditEditing) {
    if (isNoWalkPrinter()) rememberDeleted(*edit->entry);
    return true;
  }
  if (edit->slot < 0) return false;  // all 500 slots are used
  // On a printer without walk the OK's merge keeps the printer profiles this
  // window does not show ahead of the user's: an addition it would drop is
  // refused now, in words, and the edit stays open.
  ProfileEntry added{};
  profiles::setFieldText(added.FileName, fileName);
  added.Location = location;
  added.InMenu = kAddedInMenu;
  if (isNoWalkPrinter() && !mergeKeepsAddition(edit->slot, added)) {
    showAlert("ProfileListFull", "ProfileListFullInfo");
    return false;
  }
  edit->entry = &list->entry[edit->slot];
  return true;
}

void ProfileControl::profileCancel(pdk::Control*) { endEdit(); }

void ProfileControl::endEdit() {
  vProfileSettingsClearEditText();
  if (_profileTableView) {
    _profileTableView->reloadData();
    _profileTableView->deselectAll();
  }
  if (_profileMenu) _profileMenu->setEnabled(true);
  vHandlingButtonSetDisable(true, false, false);
  vProfileSettingsAllDisablePart();
  buttonIdentify = kEditNone;
}

bool ProfileControl::mergeKeepsAddition(int32_t slot, const ProfileEntry& added) {
  const int current = _profileMenu ? _profileMenu->indexOfSelectedItem() : -1;
  if (current < 0 || current > 2) return false;
  auto candidate = std::make_unique<ProfileList>(*workingLists()[static_cast<size_t>(current)]);
  candidate->entry[slot] = added;
  ++candidate->iNum;
  std::array<const ProfileList*, 3> edited;
  for (size_t c = 0; c < edited.size(); ++c) edited[c] = workingLists()[c];
  edited[static_cast<size_t>(current)] = candidate.get();
  const std::array<ProfileList*, 3> deleted = deletedLists();
  return profiles::fileMappingKeepsAllEdited(edited[0], edited[1], edited[2], deleted[0], deleted[1], deleted[2]);
}

void ProfileControl::rememberDeleted(const ProfileEntry& entry) {
  ProfileList* deleted = currentDeletedDict();
  if (!deleted || deleted->iNum < 0 || deleted->iNum >= profiles::kProfileSlotCount) return;
  deleted->entry[deleted->iNum++] = entry;
}

COLORPANE_NAMESPACE_END

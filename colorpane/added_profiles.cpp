// PDECommon: the profile pop-ups. After its PPD choices, each profile pop-up
// lists the profiles of the user's profile list that are marked for the
// menus; a chosen profile is stored as the option's first PPD choice plus
// "<key>Custom" = "True" and "<key>CustomFilename" = its printer path as
// nibble text.
#include <cstring>
#include <memory>

#include "colorpane/nibble_text.h"
#include "colorpane/pde_common.h"
#include "profiles/profile_list.h"

COLORPANE_NAMESPACE_BEGIN

namespace {

using profiles::ProfileEntry;
using profiles::ProfileList;

// 255 is the longest pop-up title in bytes, and 1023 the longest stored nibble text accepted when
// it is read back.
constexpr size_t kMaxItemTitleBytes = 255;
constexpr size_t kMaxStoredNameBytes = 1023;

bool isProfileRow(const PDEControlRow* row) { return row && profiles::isProfileType(row->profileType); }

bool isMenuEntry(const ProfileEntry& e) { return profiles::isShownInMenus(e.InMenu); }

// Where the profile lies on the printer.
std::string printerPath(const ProfileEntry& e) {
  // Disk and Card profiles get a fixed folder on the printer; any other location gives just the
  // file name.
  if (e.Location == profiles::kLocationDisk) return "/ata1a/data/USfiles/Profiles/" + profiles::fieldText(e.FileName);
  if (e.Location == profiles::kLocationCard) return "/ataCf1a/data/USfiles/Profiles/" + profiles::fieldText(e.FileName);
  return profiles::fieldText(e.FileName);
}

// One list of the current profile list file; empty when it cannot be read.
std::unique_ptr<ProfileList> readList(int32_t listClass) {
  auto list = std::make_unique<ProfileList>();
  // When the read fails, the whole list is zero-filled instead of being left partly read.
  if (profiles::ZNPListReadProfile_Dict(list.get(), listClass) != 0) std::memset(list.get(), 0, sizeof(ProfileList));
  return list;
}

// Cut UTF-8 text to at most `limit` bytes without splitting a character.
std::string cutUtf8(const std::string& s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  // This backs off while s[n] is a UTF-8 continuation byte (10xxxxxx). For example, "abcé…" with
  // limit 4 has 0xA9 at index 4, so n becomes 3 and the result is "abc".
  return s.substr(0, n);
}

}  // namespace

// All three lists are read up front; if that fails, no pop-up is touched. Menu-marked entries are
// then appended after the existing items of each pop-up row whose profile type maps to a list.
// That goes on until a row with a null control.
int32_t PDECommon::commonAddMenuFromProfilePlist(const PDEControlRow* table) {
  auto rgb = std::make_unique<ProfileList>(), sim = std::make_unique<ProfileList>(),
       dst = std::make_unique<ProfileList>();
  if (profiles::ZNPListReadProfile_All(rgb.get(), sim.get(), dst.get()) != 0) return kStatusNotApplicable;
  // The list class indexes this array, in the order rgb, sim, dst.
  const ProfileList* lists[3] = {rgb.get(), sim.get(), dst.get()};
  pdk::BundleRef bundle = commonGetBundle();

  for (const PDEControlRow* row = table; row && row->control; ++row) {
    int32_t listClass = profiles::listClassOfProfileType(row->profileType);
    auto* popup = dynamic_cast<pdk::PopUpButton*>(row->control);
    if (listClass < 0 || !popup) continue;
    const ProfileList& list = *lists[listClass];
    for (int32_t i = 0; i < profiles::usedSlotCount(&list); ++i) {
      const ProfileEntry& e = list.entry[i];
      if (!isMenuEntry(e)) continue;
      std::string label;
      if (e.Location == profiles::kLocationDisk || e.Location == profiles::kLocationCard) {
        // Without a bundle, Disk and Card entries are left out of the menu entirely.
        if (!bundle) continue;  // the label cannot be looked up
        label = bundle->localizedString(e.Location == profiles::kLocationDisk ? "Disk" : "Card");
      }
      // Titles read "FileName(ProfileName)" followed by the localized Disk or Card label; any
      // other location gets no label.
      std::string title = profiles::fieldText(e.FileName) + "(" + profiles::fieldText(e.ProfileName) + ")" + label;
      popup->addItem(cutUtf8(title, kMaxItemTitleBytes));
    }
  }
  return kStatusOK;
}

// The flag is kept under "<ppdKey>Custom". For a non-profile row, get returns an empty Value, and
// set stores nothing but still returns OK.
pdk::Value PDECommon::commonGetTicketAddedProfileFlag(const PDEControlRow* row, const pdk::Value& dict) {
  if (!isProfileRow(row)) return pdk::Value();
  return dict.get(std::string(row->ppdKey) + "Custom");
}

int32_t PDECommon::commonSetTicketAddedProfileFlag(const PDEControlRow* row, const pdk::Value& dict,
                                                   const std::string& flag) {
  if (isProfileRow(row)) dict.set(std::string(row->ppdKey) + "Custom", pdk::Value(flag));
  return kStatusOK;
}

// select is a 1-based position counted over menu-marked entries only. For slots [shown, hidden,
// shown], select 2 picks the third slot. If nothing matches, the path stays empty, and its
// encoding is still stored with the flag set to "True".
int32_t PDECommon::commonSetTicketAddedProfile(const PDEControlRow* row, const pdk::Value& dict, int32_t select) {
  if (!dict.isDictionary() || !isProfileRow(row)) return kStatusNotApplicable;
  std::unique_ptr<ProfileList> list = readList(profiles::listClassOfProfileType(row->profileType));

  std::string path;
  int32_t position = 0;
  for (int32_t i = 0; i < profiles::usedSlotCount(list.get()); ++i) {
    if (!isMenuEntry(list->entry[i])) continue;
    if (++position == select) {
      path = printerPath(list->entry[i]);
      break;
    }
  }
  // The option itself takes its first PPD choice.
  if (row->choices && !row->choices->empty()) {
    const ChoiceEntry& first = row->choices->front();
    // The first choice supplies both the option key and the keyword it is set to.
    dict.set(first[kChoiceOption], pdk::Value(first[kChoiceKeyword]));
  }
  dict.set(std::string(row->ppdKey) + "CustomFilename", pdk::Value(encodeNibbleText(path)));
  commonSetTicketAddedProfileFlag(row, dict, "True");
  return kStatusOK;
}

// This returns the 1-based menu position of the stored profile. It returns 0 when the stored text
// is not a string, is over 1023 bytes, has a non-ASCII byte or fails to decode.
int32_t PDECommon::commonGetTicketAddedProfile(const PDEControlRow* row, const pdk::Value& dict) {
  if (!dict.isDictionary() || !isProfileRow(row)) return kStatusNotApplicable;
  std::unique_ptr<ProfileList> list = readList(profiles::listClassOfProfileType(row->profileType));

  pdk::Value stored = dict.get(std::string(row->ppdKey) + "CustomFilename");
  if (!stored.isString() || stored.asString().size() > kMaxStoredNameBytes) return 0;
  for (unsigned char c : stored.asString())
    if (c >= 0x80) return 0;  // not ASCII text
  std::optional<std::string> path = decodeNibbleText(stored.asString());
  if (!path) return 0;

  int32_t position = 0;
  for (int32_t i = 0; i < profiles::usedSlotCount(list.get()); ++i) {
    const ProfileEntry& e = list->entry[i];
    if (!isMenuEntry(e)) continue;
    ++position;
    // Every menu entry advances the position, but only Disk and Card entries can match.
    if ((e.Location == profiles::kLocationDisk || e.Location == profiles::kLocationCard) && printerPath(e) == *path)
      return position;
  }
  return 0;
}

COLORPANE_NAMESPACE_END

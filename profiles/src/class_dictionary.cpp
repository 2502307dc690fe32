/*
 * Converts between fixed-size profile tables and property-list dictionaries. A class table becomes
 * a dictionary holding "iNum" and one sub-dictionary per field, keyed by field name plus a
 * four-digit slot number. listFileDictionary gathers the RGB, SIM and DST tables under their class
 * keys and adds "PlistVersion". readClassDictionary does the reverse, and with papRule it packs
 * the kept slots together. The Read*Entry helpers leave their destination as it was when a key is
 * absent or holds another type. Text fields are bounded, zero-padded arrays that pass through
 * setFieldText and fieldText.
 */
#include "class_dictionary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pdk/text.h"

namespace profiles {
inline namespace u_0a6cbdcd_53f7_4fda_93f9_5f8e43dd669a {

// Any other class gives nullptr, which callers use to reject the class.
const char* classKey(int32_t listClass) {
  switch (listClass) {
    case kListClassRGB:
      return "RGB";
    case kListClassSIM:
      return "SIM";
    case kListClassDST:
      return "DST";
    default:
      return nullptr;
  }
}

// Pads the slot to four digits: field "InMenu" with slot 7 gives "InMenu0007". snprintf cuts a key
// longer than 47 bytes instead of overrunning the buffer.
std::string slotKey(const char* field, int slot) {
  char key[48];
  std::snprintf(key, sizeof key, "%s%04d", field, slot);
  return key;
}

void setFieldText(char (&field)[kProfileTextSize], const std::string& text) {
  // Cut without splitting a character, so that a cut name stays valid UTF-8
  // and survives the next write.
  size_t n = std::min(text.size(), static_cast<size_t>(kProfileTextSize - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  // Zero-filling first leaves no bytes from a longer earlier text behind the new one. Because n is
  // at most kProfileTextSize - 1, the field always keeps a terminating zero.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), n);
}

std::string fieldText(const char (&field)[kProfileTextSize]) {
  // strnlen stops at kProfileTextSize, so a field with no zero still yields at most that many
  // bytes.
  return std::string(field, strnlen(field, kProfileTextSize));
}

bool sameFieldText(const char (&a)[kProfileTextSize], const char (&b)[kProfileTextSize]) {
  // Bytes after the first zero are not compared.
  return strncmp(a, b, kProfileTextSize) == 0;
}

bool hasFieldDictionaries(const pdk::Value& classDict) {
  if (!classDict.isDictionary()) return false;
  for (const char* key : kFieldKeys) {
    if (!classDict.get(key).isDictionary()) return false;
  }
  return true;
}

// Slot `slot` of the dictionary lands in entry `to`. With papRule, a found-hidden slot is dropped
// and later slots move down, so if slot 2 is dropped, slot 3 fills entry 2. A key missing from the
// dictionary leaves that entry's field unchanged.
void readClassDictionary(const pdk::Value& classDict, ProfileList* list, bool papRule) {
  const pdk::Value indexOnDevice = classDict.get("IndexOnDevice");
  const pdk::Value inMenu = classDict.get("InMenu");
  const pdk::Value profileClass = classDict.get("ProfileClass");
  const pdk::Value location = classDict.get("Location");
  const pdk::Value fileName = classDict.get("FileName");
  const pdk::Value profileName = classDict.get("ProfileName");

  int to = 0;
  for (int slot = 0; slot < kProfileSlotCount; ++slot) {
    ProfileEntry& e = list->entry[to];
    if (papRule) {
      int32_t menu = 0;
      if (ReadDictionaryIntEntry(inMenu, slotKey("InMenu", slot).c_str(), &menu) == 0) {
        if (menu == kInMenuFoundHidden) continue;  // found by a walk this connection cannot repeat
        // A found-and-shown slot is stored as registered-shown; any other value is kept as read.
        e.InMenu = menu == kInMenuFoundShown ? kInMenuRegisteredShown : menu;
      }
    } else {
      // Without papRule every slot is kept, and InMenu is copied unchanged.
      ReadDictionaryIntEntry(inMenu, slotKey("InMenu", slot).c_str(), &e.InMenu);
    }
    ReadDictionaryIntEntry(indexOnDevice, slotKey("IndexOnDevice", slot).c_str(), &e.IndexOnDevice);
    ReadDictionaryIntEntry(profileClass, slotKey("ProfileClass", slot).c_str(), &e.ProfileClass);
    ReadDictionaryIntEntry(location, slotKey("Location", slot).c_str(), &e.Location);
    ReadDictionaryStringEntry(fileName, slotKey("FileName", slot).c_str(), e.FileName);
    ReadDictionaryStringEntry(profileName, slotKey("ProfileName", slot).c_str(), e.ProfileName);
    ++to;
  }
  // iNum is read after the entries; if the key is absent, the list's count stays as it was.
  ReadDictionaryIntEntry(classDict, "iNum", &list->iNum);
  // Makes the count agree with the number of entries whose InMenu is non-empty.
  ZNPlistCheckWithInMenu_Dict(list);
}

pdk::Value listFileDictionary(const ProfileList* rgb, const ProfileList* sim, const ProfileList* dst) {
  pdk::Value root = pdk::Value::dictionary();
  const ProfileList* tables[] = {rgb, sim, dst};
  // tables[c] is indexed by class value, so a null table is written as an empty one.
  for (int32_t c = kListClassRGB; c <= kListClassDST; ++c) {
    ProfileClassDictionaries parts;
    CreatePropsDictionary(c, tables[c], &parts);
    root.set(classKey(c), parts.classDict);
  }
  root.set("PlistVersion", pdk::Value(1));
  return root;
}

pdk::Value CreatePropsDictionary(int32_t listClass, const ProfileList* list, ProfileClassDictionaries* out) {
  ProfileClassDictionaries parts;
  parts.classDict = pdk::Value::dictionary();
  parts.indexOnDevice = pdk::Value::dictionary();
  parts.inMenu = pdk::Value::dictionary();
  parts.profileClass = pdk::Value::dictionary();
  parts.location = pdk::Value::dictionary();
  parts.fileName = pdk::Value::dictionary();
  parts.profileName = pdk::Value::dictionary();

  // A null list writes zeros in every slot and an iNum of zero.
  static const ProfileList kEmpty{};
  if (!list) list = &kEmpty;
  for (int slot = 0; slot < kProfileSlotCount; ++slot) {
    const ProfileEntry& e = list->entry[slot];
    parts.indexOnDevice.set(slotKey("IndexOnDevice", slot), pdk::Value(e.IndexOnDevice));
    parts.inMenu.set(slotKey("InMenu", slot), pdk::Value(e.InMenu));
    parts.profileClass.set(slotKey("ProfileClass", slot), pdk::Value(e.ProfileClass));
    parts.location.set(slotKey("Location", slot), pdk::Value(e.Location));
    // A text that is not UTF-8, or holds characters XML cannot carry (a
    // printer's name with control characters), cannot be a property-list
    // string that every reader accepts: no key.
    std::string file = fieldText(e.FileName);
    if (pdk::isXmlText(file)) parts.fileName.set(slotKey("FileName", slot), pdk::Value(std::move(file)));
    std::string name = fieldText(e.ProfileName);
    if (pdk::isXmlText(name)) parts.profileName.set(slotKey("ProfileName", slot), pdk::Value(std::move(name)));
  }
  parts.classDict.set("iNum", pdk::Value(list->iNum));
  parts.classDict.set("IndexOnDevice", parts.indexOnDevice);
  parts.classDict.set("InMenu", parts.inMenu);
  parts.classDict.set("ProfileClass", parts.profileClass);
  parts.classDict.set("Location", parts.location);
  parts.classDict.set("FileName", parts.fileName);
  parts.classDict.set("ProfileName", parts.profileName);

  pdk::Value outer = pdk::Value::dictionary();
  // An unknown class returns an empty outer dictionary, but `out` is still filled.
  if (const char* key = classKey(listClass)) outer.set(key, parts.classDict);
  if (out) *out = parts;
  return outer;
}

// Returns 0 when the value was converted and -1 otherwise; on -1, *out is untouched.
int32_t ReadDictionaryIntEntry(const pdk::Value& dict, const char* key, int32_t* out) {
  if (!key || !out) return -1;
  const pdk::Value v = dict.get(key);
  if (v.isInteger()) {
    *out = static_cast<int32_t>(static_cast<uint32_t>(v.asInteger()));  // low 32 bits
    return 0;
  }
  if (v.isReal()) {
    const double d = v.asReal();
    if (std::isnan(d)) return -1;
    *out = d >= INT32_MAX ? INT32_MAX : d <= INT32_MIN ? INT32_MIN : static_cast<int32_t>(d);
    return 0;
  }
  return -1;
}

void ReadDictionaryStringEntry(const pdk::Value& dict, const char* key, char out[kProfileTextSize]) {
  if (!key || !out) return;
  const pdk::Value v = dict.get(key);
  // An absent or non-string value leaves `out` untouched; a string is cut on a character boundary
  // by setFieldText.
  if (!v.isString()) return;
  setFieldText(*reinterpret_cast<char(*)[kProfileTextSize]>(out), v.asString());
}

void MyDebugMessage(const char*) {}

}  // namespace u_0a6cbdcd_53f7_4fda_93f9_5f8e43dd669a
}  // namespace profiles

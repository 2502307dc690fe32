/*
 * Opens plug-in bundles and answers their paths and localized strings. Opening reads Info.plist,
 * fixes the order in which resource folders are searched (the user's languages, then English, then
 * Resources/ itself) and registers the bundle by identifier. pathForResource and localizedString
 * both walk that order; localizedString reads strings tables, parsing each table on first use and
 * keeping it for the bundle's life.
 */
#include "pdk/bundle.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pdk/plist.h"

namespace pdk {

namespace {

// Holds weak pointers, so the registry keeps no bundle alive: once the last owner lets go, lookup
// gives null. Opening another bundle with the same identifier replaces the entry.
std::map<std::string, std::weak_ptr<Bundle>>& registry() {
  static std::map<std::string, std::weak_ptr<Bundle>> r;
  return r;
}

bool fileExists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::string readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty: the
// locale that chooses the messages' language.
std::string messagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

bool isPlainLocale(const std::string& locale) {
  // "C.UTF-8" counts as plain too, so such a locale yields no language and only the English and
  // unlocalized folders are searched.
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.compare(0, 2, "C.") == 0;
}

// A language name such as "de", "de_DE" or "pt_BR": letters, then an
// optional "_" and letters or digits. Anything else (a path, a stray
// character) names no folder.
bool isLanguageName(const std::string& name) {
  // The name becomes part of a folder path, so "../x", "de_" and "" are all refused here.
  size_t i = 0;
  while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
  if (i == 0) return false;
  if (i == name.size()) return true;
  if (name[i] != '_' || i + 1 == name.size()) return false;
  for (++i; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// "de_DE.UTF-8@euro" adds "de_DE" and then "de" to `out`, each once.
void addLanguage(std::string entry, std::vector<std::string>& out) {
  // Cuts off the codeset and modifier: "de_DE.UTF-8@euro" becomes "de_DE"; with neither present,
  // find_first_of gives npos and the whole entry stays.
  entry = entry.substr(0, entry.find_first_of(".@"));
  if (!isLanguageName(entry)) return;
  auto add = [&out](const std::string& name) {
    // Duplicates are dropped, so "de_DE:de_AT" gives de_DE, de, de_AT, with de only once.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  add(entry);
  if (size_t underscore = entry.find('_'); underscore != std::string::npos) add(entry.substr(0, underscore));
}

// The strings tables of `folders` that exist, in the same order.
std::vector<std::map<std::string, std::string>> loadTables(const std::string& resources,
                                                           const std::vector<std::string>& folders,
                                                           const std::string& file) {
  std::vector<std::map<std::string, std::string>> tables;
  for (const std::string& folder : folders) {
    const std::string path = resources + "/" + folder + file;
    if (fileExists(path)) tables.push_back(parseStringsTable(readFile(path)));
  }
  return tables;
}

}  // namespace

std::vector<std::string> userLanguages() {
  std::vector<std::string> languages;
  const std::string locale = messagesLocale();
  // Under a plain locale LANGUAGE is ignored as well, as gettext does.
  if (isPlainLocale(locale)) return languages;
  // LANGUAGE lists languages in order of preference; without it the
  // locale's own language is the one.
  const char* list = std::getenv("LANGUAGE");
  std::string entries = list && *list ? list : locale;
  size_t start = 0;
  // The <= lets the entry after a trailing colon be read; it is empty, and isLanguageName rejects
  // it. Example: LANGUAGE "pt_BR:fr" gives pt_BR, pt, fr.
  while (start <= entries.size()) {
    size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    addLanguage(entries.substr(start, end - start), languages);
    start = end + 1;
  }
  return languages;
}

std::shared_ptr<Bundle> Bundle::open(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  Value info = readPlistFile(p + "/Resources/Info.plist");
  if (!info.isDictionary()) return nullptr;
  auto b = std::make_shared<Bundle>();
  b->path_ = p;
  b->info_ = info;
  std::vector<std::string> languages = userLanguages();
  // English is always searched, after the user's languages: with languages fr_FR and fr, the
  // folders are fr_FR.lproj/, fr.lproj/, en.lproj/ and then "", the Resources/ folder itself.
  if (std::find(languages.begin(), languages.end(), "en") == languages.end()) languages.push_back("en");
  for (const std::string& language : languages) b->folders_.push_back(language + ".lproj/");
  b->folders_.push_back("");
  std::string id = b->identifier();
  // A bundle without an identifier still opens, but bundleWithIdentifier cannot find it.
  if (!id.empty()) registry()[id] = b;
  return b;
}

std::shared_ptr<Bundle> Bundle::bundleWithIdentifier(const std::string& identifier) {
  auto it = registry().find(identifier);
  return it == registry().end() ? nullptr : it->second.lock();
}

std::string Bundle::description() const { return "NSBundle <" + path_ + ">"; }

std::string Bundle::name() const {
  // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
  // base; "/p/colorpane.plugin" gives "colorpane".
  std::string base = path_.substr(path_.find_last_of('/') + 1);
  auto dot = base.rfind(".plugin");
  return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string Bundle::executablePath() const {
  std::string exe = info_.get("CFBundleExecutable").asString();
  if (exe.empty()) exe = name() + ".so";
  return path_ + "/" + exe;
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
  std::string file = type.empty() ? name : name + "." + type;
  for (const std::string& folder : folders_) {
    std::string p = resourcesPath() + "/" + folder + file;
    if (fileExists(p)) return p;
  }
  return {};
}

std::string Bundle::localizedString(const std::string& key, const std::string& table) const {
  auto it = tables_.find(table);
  // Each table is read once per table name and kept in the mutable cache; a table file added or
  // changed after the first lookup is not seen.
  if (it == tables_.end()) it = tables_.emplace(table, loadTables(resourcesPath(), folders_, table + ".strings")).first;
  // Each key on its own: a language that lacks it hands over to the next.
  for (const auto& strings : it->second) {
    auto s = strings.find(key);
    if (s != strings.end()) return s->second;
  }
  return key;
}

std::map<std::string, std::string> parseStringsTable(const std::string& text) {
  std::map<std::string, std::string> out;
  // Editors often start UTF-8 files with a byte-order mark; it is not an entry.
  size_t i = text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
  const size_t n = text.size();
  auto skipSpace = [&]() {
    for (;;) {
      while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      if (i + 1 < n && text[i] == '/' && text[i + 1] == '*') {
        size_t end = text.find("*/", i + 2);
        i = end == std::string::npos ? n : end + 2;
      } else if (i + 1 < n && text[i] == '/' && text[i + 1] == '/') {
        while (i < n && text[i] != '\n') ++i;
      } else {
        return;
      }
    }
  };
  auto quoted = [&](std::string& s) {
    if (i >= n || text[i] != '"') return false;
    ++i;
    while (i < n && text[i] != '"') {
      char c = text[i++];
      if (c == '\\' && i < n) {
        char e = text[i++];
        c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
      s.push_back(c);
    }
    if (i >= n) return false;
    ++i;
    return true;
  };
  while (true) {
    skipSpace();
    if (i >= n) break;
    std::string key, value;
    bool ok = quoted(key);
    skipSpace();
    ok = ok && i < n && text[i] == '=';
    if (ok) ++i;
    skipSpace();
    ok = ok && quoted(value);
    skipSpace();
    // An entry that lacks its closing semicolon, such as a last line "a" = "b", is dropped.
    if (ok && i < n && text[i] == ';') {
      ++i;
      // A later entry with the same key replaces the earlier one.
      out[key] = value;
    } else {
      // Skip to the end of this malformed entry.
      while (i < n && text[i] != ';') ++i;
      if (i < n) ++i;
    }
  }
  return out;
}

}  // namespace pdk

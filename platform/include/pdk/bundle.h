// Bundle: a "NAME.plugin/" folder holding the shared library and Resources/
// (Info.plist, view descriptions, and a strings table per language in
// LANG.lproj/). Loaded bundles are registered by identifier so code can
// find its own bundle. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pdk/object.h"
#include "pdk/value.h"

namespace pdk {

class Bundle : public Object {
 public:
  // Open the bundle at `path`; null when it has no readable Info.plist.
  static std::shared_ptr<Bundle> open(const std::string& path);
  // A bundle registered by identifier, or null.
  static std::shared_ptr<Bundle> bundleWithIdentifier(const std::string& identifier);

  const char* className() const override { return "NSBundle"; }
  std::string description() const override;

  const std::string& path() const { return path_; }
  std::string resourcesPath() const { return path_ + "/Resources"; }
  std::string identifier() const { return info_.get("CFBundleIdentifier").asString(); }
  // Name of the bundle without ".plugin" ("colorpane").
  std::string name() const;
  // Full path of the bundle's shared library.
  std::string executablePath() const;
  const Value& infoDictionary() const { return info_; }
  // Path of a resource file, or empty when it does not exist: the first of
  // the user's languages' folders that has it, then en.lproj/, then
  // Resources/ itself.
  std::string pathForResource(const std::string& name, const std::string& type) const;
  // The localized string for `key` from table `table` ("Localizable"): from
  // the first of the user's languages whose table has the key, else from
  // English, else the key itself.
  std::string localizedString(const std::string& key, const std::string& table = "Localizable") const;

 private:
  std::string path_;
  Value info_;
  // Resource folders in the order they are searched, chosen when the bundle
  // is opened.
  std::vector<std::string> folders_;
  // Per table, the tables of folders_ that exist, in the same order.
  mutable std::map<std::string, std::vector<std::map<std::string, std::string>>> tables_;
};

using BundleRef = std::shared_ptr<Bundle>;

// The user's languages for messages, most preferred first, chosen as gettext
// chooses a catalogue: none under the C or POSIX locale; else LANGUAGE's
// colon-separated list when it is set, otherwise the first of LC_ALL,
// LC_MESSAGES and LANG that is set. Each entry gives its language with
// region and then without ("de_DE.UTF-8" gives "de_DE", "de"); entries that
// are not language names are skipped.
std::vector<std::string> userLanguages();

// Parse a strings table ("key" = "value"; with /* */ and // comments and
// backslash escapes). Malformed entries are skipped.
std::map<std::string, std::string> parseStringsTable(const std::string& text);

}  // namespace pdk

/*
 * Collects the pane bundle names a PPD declares through its APDialogExtension attributes, keeping
 * only plain folder names and reporting every other value. isPaneBundleName decides which values
 * pass, printable shapes a rejected value for its warning, and declaredPaneBundles walks the
 * attributes in PPD order and drops repeats.
 */
#include "pane_declarations.h"

#include <algorithm>
#include <string_view>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

constexpr const char* kDeclarationKeyword = "APDialogExtension";
constexpr std::string_view kBundleSuffix = ".plugin";
constexpr size_t kMaxNameLength = 255;  // one file name

// `value` fit for a one-line message: at most 80 characters, anything but
// printable ASCII as '?'.
std::string printable(const std::string& value) {
  // Bytes of 0x80 and above also become '?', whether char is signed (negative, so below 0x20) or
  // not. A 100-character value gives its first 80 characters plus "...".
  std::string out = value.substr(0, 80);
  for (char& c : out)
    if (c < 0x20 || c > 0x7e) c = '?';
  return value.size() > 80 ? out + "..." : out;
}

// True when `name` can only name a folder inside the plug-ins folder.
bool isPaneBundleName(const std::string& name) {
  // No '/' can pass the character test and a leading '.' is refused. So "../x.plugin",
  // "a/b.plugin" and ".plugin" all fail, while "colorpane.plugin" passes.
  if (name.size() <= kBundleSuffix.size() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (name.compare(name.size() - kBundleSuffix.size(), kBundleSuffix.size(), kBundleSuffix) != 0) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

}  // namespace

std::vector<std::string> declaredPaneBundles(ppd_file_s* ppd, std::vector<std::string>* warnings) {
  std::vector<std::string> names;
  if (!ppd) return names;
  for (ppd_attr_t* attr = ppdFindAttr(ppd, kDeclarationKeyword, nullptr); attr;
       attr = ppdFindNextAttr(ppd, kDeclarationKeyword, nullptr)) {
    // A missing value counts as empty, so it is reported as not a bundle name.
    const std::string value = attr->value ? attr->value : "";
    if (!isPaneBundleName(value)) {
      warnings->push_back("the PPD's *" + std::string(kDeclarationKeyword) + " \"" + printable(value) +
                          "\" is not the name of a pane bundle (NAME.plugin); it is ignored");
      continue;
    }
    // The linear search keeps the first occurrence, so the names stay in PPD order.
    if (std::find(names.begin(), names.end(), value) == names.end()) names.push_back(value);
  }
  return names;
}

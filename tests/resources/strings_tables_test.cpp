// The panes' string tables as shipped: every language folder beside
// en.lproj translates every English key, keeps each format placeholder in
// the same order, has no key English lacks, and reaches the built bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pdk/bundle.h"

namespace {

namespace fs = std::filesystem;

const std::string kResources = std::string(TLQ_SOURCE_DIR) + "/resources";
const std::string kPlugins = std::string(TLQ_BINARY_DIR) + "/plugins";
constexpr const char* kPanes[] = {"colorpane", "securitypane"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::map<std::string, std::string> table(const fs::path& path) { return pdk::parseStringsTable(readFile(path)); }

// The format placeholders of `text` in order ("%@", "%d", "%1$s", ...);
// "%%" is a percent sign, not a placeholder.
std::vector<std::string> placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(%(?:\d+\$)?[-+ 0#']*\d*(?:\.\d+)?(?:hh|h|ll|l|q|L|z|t|j)?[@dDiuUxXoOfeEgGcCsSpaAF%])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    if (it->str() != "%%") out.push_back(it->str());
  return out;
}

// The language folders of a pane's resources other than English.
std::vector<fs::path> translations(const std::string& pane) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kResources + "/" + pane))
    if (entry.is_directory() && entry.path().extension() == ".lproj" && entry.path().stem() != "en")
      out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(StringsTables, PlaceholdersAreFoundInOrder) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"The %@ is empty. To use %@, enter the %@.", {"%@", "%@", "%@"}},
      {"%d of %s (100%%)", {"%d", "%s"}},
      {"%2$@ then %1$@", {"%2$@", "%1$@"}},
      {"%-5.2f %lu %%@", {"%-5.2f", "%lu"}},
      {"no placeholder", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(placeholders(text), expected) << text;
}

TEST(StringsTables, EveryLanguageTranslatesEveryEnglishKey) {
  for (const char* pane : kPanes) {
    const auto english = table(kResources + "/" + pane + "/en.lproj/Localizable.strings");
    ASSERT_FALSE(english.empty()) << pane;
    const auto languages = translations(pane);
    EXPECT_FALSE(languages.empty()) << pane << " has no translation";
    for (const fs::path& folder : languages) {
      const std::string where = std::string(pane) + "/" + folder.filename().string();
      const auto translated = table(folder / "Localizable.strings");
      for (const auto& [key, text] : english) {
        auto it = translated.find(key);
        if (it == translated.end()) {
          ADD_FAILURE() << where << " lacks \"" << key << "\"";
          continue;
        }
        EXPECT_FALSE(it->second.empty()) << where << " \"" << key << "\" is empty";
        EXPECT_EQ(placeholders(it->second), placeholders(text)) << where << " \"" << key << "\" = \"" << it->second
                                                                << "\"";
      }
      for (const auto& entry : translated)
        EXPECT_TRUE(english.count(entry.first)) << where << " has \"" << entry.first << "\", which English lacks";
    }
  }
}

// Every entry of a table file parses: a malformed line would silently drop
// its key, and the check above would then report it as missing, not as broken.
TEST(StringsTables, EveryEntryParses) {
  for (const char* pane : kPanes) {
    for (const auto& entry : fs::recursive_directory_iterator(kResources + "/" + pane)) {
      if (entry.path().extension() != ".strings") continue;
      const std::string text = readFile(entry.path());
      size_t entries = 0;
      for (size_t at = text.find("\" = \""); at != std::string::npos; at = text.find("\" = \"", at + 1)) ++entries;
      EXPECT_EQ(table(entry.path()).size(), entries) << entry.path();
    }
  }
}

TEST(StringsTables, TheBuiltBundlesCarryEveryLanguage) {
  for (const char* pane : kPanes) {
    const fs::path source = kResources + "/" + pane;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      if (entry.path().extension() != ".strings") continue;
      const fs::path built = kPlugins + "/" + pane + ".plugin/Resources/" + fs::relative(entry.path(), source).string();
      ASSERT_TRUE(fs::exists(built)) << built << " is missing";
      EXPECT_TRUE(readFile(built) == readFile(entry.path())) << built << " differs from its source";
    }
  }
}

}  // namespace

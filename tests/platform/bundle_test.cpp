// Bundles made in a temporary folder: Info.plist, localized strings tables
// and the identifier registry; and the strings-table parser on its own.
#include "pdk/bundle.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "pdk/plist.h"
#include "temp_dir.h"

namespace {

using pdk::Bundle;
using pdk::Value;
using pdktest::TempDir;
using pdktest::writeFile;

// The environment variables that choose the user's language.
constexpr const char* kLanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the language variables for one test and puts them back afterwards.
class LanguageEnvironment {
 public:
  LanguageEnvironment() {
    for (const char* name : kLanguageVariables)
      if (const char* v = ::getenv(name)) saved_[name] = v;
    set({});
  }
  ~LanguageEnvironment() {
    for (const char* name : kLanguageVariables) {
      auto it = saved_.find(name);
      if (it == saved_.end()) ::unsetenv(name);
      else ::setenv(name, it->second.c_str(), 1);
    }
  }
  // Set exactly the variables given; the others are unset.
  void set(const std::map<std::string, std::string>& values) {
    for (const char* name : kLanguageVariables) {
      auto it = values.find(name);
      if (it == values.end()) ::unsetenv(name);
      else ::setenv(name, it->second.c_str(), 1);
    }
  }

 private:
  std::map<std::string, std::string> saved_;
};

// A bundle folder "Sample.plugin" with an Info.plist, an English table, a
// German one and a Swiss German one; the language variables are unset per
// test and restored afterwards.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("Sample.plugin");
    Value info = Value::dictionary();
    info.set("CFBundleIdentifier", "com.example.sample");
    info.set("CFBundleExecutable", "libsample.so");
    writeFile(path_ + "/Resources/Info.plist", pdk::plistToXml(info));
    writeFile(path_ + "/Resources/en.lproj/Localizable.strings",
              "/* English */\n\"Color\" = \"Colour\";\n\"Only English\" = \"English text\";\n"
              "\"Print\" = \"Print\";\n\"Swiss\" = \"Swiss\";\n");
    writeFile(path_ + "/Resources/de.lproj/Localizable.strings",
              "\"Color\" = \"Farbe\";\n\"Print\" = \"Drucken\";\n\"Swiss\" = \"Schweiz\";\n");
    writeFile(path_ + "/Resources/de_CH.lproj/Localizable.strings", "\"Swiss\" = \"Schwiiz\";\n");
    writeFile(path_ + "/Resources/fr.lproj/Localizable.strings", "\"Print\" = \"Imprimer\";\n");
    writeFile(path_ + "/Resources/en.lproj/Errors.strings", "\"E1\" = \"First error\";\n");
    writeFile(path_ + "/Resources/PDEMain.plist", "<plist><dict/></plist>");
    writeFile(path_ + "/Resources/de.lproj/Help.txt", "Hilfe");
    writeFile(path_ + "/Resources/en.lproj/Help.txt", "Help");
  }

  LanguageEnvironment environment_;
  TempDir dir_;
  std::string path_;
};

TEST_F(BundleTest, OpensAndDescribesItself) {
  auto bundle = Bundle::open(path_ + "/");  // a trailing slash is allowed
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->path(), path_);
  EXPECT_EQ(bundle->identifier(), "com.example.sample");
  EXPECT_EQ(bundle->name(), "Sample");
  EXPECT_EQ(bundle->executablePath(), path_ + "/libsample.so");
  EXPECT_EQ(bundle->resourcesPath(), path_ + "/Resources");
  EXPECT_EQ(bundle->pathForResource("PDEMain", "plist"), path_ + "/Resources/PDEMain.plist");
  EXPECT_EQ(bundle->pathForResource("Missing", "plist"), "");
  EXPECT_EQ(bundle->infoDictionary().get("CFBundleExecutable").asString(), "libsample.so");
}

TEST_F(BundleTest, ExecutableDefaultsToTheBundleName) {
  Value info = Value::dictionary();
  info.set("CFBundleIdentifier", "com.example.noexe");
  writeFile(dir_.file("colorpane.plugin/Resources/Info.plist"), pdk::plistToXml(info));
  auto bundle = Bundle::open(dir_.file("colorpane.plugin"));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->executablePath(), dir_.file("colorpane.plugin/colorpane.so"));
}

TEST_F(BundleTest, RegistryFindsOpenBundlesByIdentifier) {
  auto bundle = Bundle::open(path_);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(Bundle::bundleWithIdentifier("com.example.sample"), bundle);
  EXPECT_EQ(Bundle::bundleWithIdentifier("com.example.unknown"), nullptr);
  EXPECT_EQ(Bundle::bundleWithIdentifier(""), nullptr);
  // The registry does not keep a bundle alive on its own.
  bundle.reset();
  EXPECT_EQ(Bundle::bundleWithIdentifier("com.example.sample"), nullptr);
}

TEST_F(BundleTest, LocalizedStringsFallBackToEnglishThenToTheKey) {
  auto bundle = Bundle::open(path_);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->localizedString("Color"), "Colour");
  EXPECT_EQ(bundle->localizedString("No translation"), "No translation");
  EXPECT_EQ(bundle->localizedString("E1", "Errors"), "First error");
  EXPECT_EQ(bundle->localizedString("Color", "Errors"), "Color");
  EXPECT_EQ(bundle->localizedString("Color", "NoSuchTable"), "Color");

  // With a German locale the German table comes first, English after it,
  // key by key.
  environment_.set({{"LANG", "de_DE.UTF-8"}});
  auto german = Bundle::open(path_);
  ASSERT_TRUE(german);
  EXPECT_EQ(german->localizedString("Color"), "Farbe");
  EXPECT_EQ(german->localizedString("Only English"), "English text");  // de table has no such key
  EXPECT_EQ(german->localizedString("No translation"), "No translation");
  EXPECT_EQ(german->localizedString("E1", "Errors"), "First error");  // no German Errors table at all
  EXPECT_EQ(german->pathForResource("Help", "txt"), path_ + "/Resources/de.lproj/Help.txt");
  EXPECT_EQ(german->pathForResource("PDEMain", "plist"), path_ + "/Resources/PDEMain.plist");
  // The bundle opened before keeps the language it was opened with.
  EXPECT_EQ(bundle->localizedString("Color"), "Colour");
}

TEST_F(BundleTest, TheUserLocaleChoosesTheTableAsGettextDoes) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> languages;
    std::string print, swiss;  // what the keys "Print" and "Swiss" give
  };
  const Case cases[] = {
      {{}, {}, "Print", "Swiss"},
      {{{"LANG", "C"}}, {}, "Print", "Swiss"},
      {{{"LANG", "C.UTF-8"}}, {}, "Print", "Swiss"},
      {{{"LANG", "POSIX"}}, {}, "Print", "Swiss"},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}, "Drucken", "Schweiz"},
      {{{"LANG", "de"}}, {"de"}, "Drucken", "Schweiz"},
      {{{"LANG", "de_CH.UTF-8@euro"}}, {"de_CH", "de"}, "Drucken", "Schwiiz"},
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}, "Imprimer", "Swiss"},
      {{{"LANG", "ja_JP.UTF-8"}}, {"ja_JP", "ja"}, "Print", "Swiss"},  // no Japanese table
      {{{"LANG", "en_US.UTF-8"}}, {"en_US", "en"}, "Print", "Swiss"},
      // LC_ALL before LC_MESSAGES before LANG; empty ones do not count.
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
       {"fr_FR", "fr"}, "Imprimer", "Swiss"},
      {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, {"de_DE", "de"}, "Drucken", "Schweiz"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}, "Drucken", "Schweiz"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, {}, "Print", "Swiss"},
      // LANGUAGE is a list, each key taken from the first that has it...
      {{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, {"fr", "de"}, "Imprimer", "Schweiz"},
      {{{"LANGUAGE", "de_CH:fr"}, {"LANG", "de_DE.UTF-8"}}, {"de_CH", "de", "fr"}, "Drucken", "Schwiiz"},
      {{{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, {"en", "de"}, "Print", "Swiss"},
      {{{"LANGUAGE", ""}, {"LANG", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}, "Imprimer", "Swiss"},
      {{{"LANGUAGE", "::de::"}, {"LANG", "fr_FR.UTF-8"}}, {"de"}, "Drucken", "Schweiz"},
      // ...and ignored under the C locale, as gettext does.
      {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, {}, "Print", "Swiss"},
      {{{"LANGUAGE", "de"}}, {}, "Print", "Swiss"},
      // Entries that are no language name name no folder.
      {{{"LANGUAGE", "../de:de/../fr:d e:_de:de_:de_D-E"}, {"LANG", "ja_JP.UTF-8"}}, {}, "Print", "Swiss"},
      {{{"LANG", "../../etc"}}, {}, "Print", "Swiss"},
  };
  for (const Case& c : cases) {
    environment_.set(c.environment);
    std::string where;
    for (const auto& [name, value] : c.environment) where += name + "=" + value + " ";
    EXPECT_EQ(pdk::userLanguages(), c.languages) << where;
    auto bundle = Bundle::open(path_);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->localizedString("Print"), c.print) << where;
    EXPECT_EQ(bundle->localizedString("Swiss"), c.swiss) << where;
    EXPECT_EQ(bundle->localizedString("Only English"), "English text") << where;
  }
}

TEST_F(BundleTest, MissingOrBrokenInfoPlistIsNull) {
  EXPECT_EQ(Bundle::open(dir_.file("Absent.plugin")), nullptr);
  writeFile(dir_.file("NoInfo.plugin/Resources/en.lproj/Localizable.strings"), "\"a\" = \"b\";");
  EXPECT_EQ(Bundle::open(dir_.file("NoInfo.plugin")), nullptr);
  writeFile(dir_.file("Broken.plugin/Resources/Info.plist"), "<plist><dict><key>x");
  EXPECT_EQ(Bundle::open(dir_.file("Broken.plugin")), nullptr);
  writeFile(dir_.file("Array.plugin/Resources/Info.plist"), "<plist><array/></plist>");
  EXPECT_EQ(Bundle::open(dir_.file("Array.plugin")), nullptr);
}

TEST(StringsTable, ParsesCommentsEscapesAndSkipsMalformedEntries) {
  const std::string text =
      "/* A block comment\n   over two lines */\n"
      "\"plain\" = \"Plain\";\n"
      "// a line comment \"fake\" = \"no\";\n"
      "\"escapes\" = \"line1\\nline2\\ttab \\\"quoted\\\" back\\\\slash\";\n"
      "\"spaced\"   /* inline */ =\n  \"Spaced\" // trailing\n ;\n"
      "\"k1\" \"no equals sign\";\n"
      "k2 = \"unquoted key\";\n"
      "\"k3\" = unquoted value;\n"
      "\"k4\" = ;\n"
      "\"umlaut ä\" = \"Größe 日本\";\n"
      "\"empty\" = \"\";\n"
      "\"last\" = \"Last\";\n"
      "\"dangling\" = \"no semicolon\"";
  auto table = pdk::parseStringsTable(text);
  const std::map<std::string, std::string> expected = {
      {"plain", "Plain"},
      {"escapes", "line1\nline2\ttab \"quoted\" back\\slash"},
      {"spaced", "Spaced"},
      {"umlaut ä", "Größe 日本"},
      {"empty", ""},
      {"last", "Last"},
  };
  EXPECT_EQ(table, expected);
}

TEST(StringsTable, OddInputYieldsWhatIsWellFormed) {
  const std::pair<std::string, std::map<std::string, std::string>> cases[] = {
      {"", {}},
      {"/* never closed \"a\" = \"b\";", {}},
      {"\"open = \"b\";", {}},
      {"\"a\" = \"b", {}},
      {"\"a\"=\"b\";\"c\"=\"d\";", {{"a", "b"}, {"c", "d"}}},
      {"\"trailing backslash\\", {}},
      {";;;\"a\" = \"b\";", {{"a", "b"}}},
      // A byte-order mark at the start does not cost the first entry.
      {"\xef\xbb\xbf\"first\" = \"1\";\n\"second\" = \"2\";", {{"first", "1"}, {"second", "2"}}},
  };
  for (auto& [text, expected] : cases) EXPECT_EQ(pdk::parseStringsTable(text), expected) << text;
}

}  // namespace

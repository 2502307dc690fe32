// printdialog with both built panes under an English and a German locale:
// the PPD's German texts reach the panes' menus and summaries (the keywords
// behind them stay), the panes' own German strings reach titles and alerts,
// and the job's print settings do not depend on the language at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "printdialog_run.h"

namespace {

using hosttest::kPPD;
using hosttest::quote;
using nlohmann::json;

constexpr const char* kEnglish = "C.UTF-8";
constexpr const char* kGerman = "de_DE.UTF-8";

struct LanguageRun {
  int status = -1;
  json state, summary;
  std::string settings;  // the --out file as written
};

class PPDLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ppd-language-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    ::setenv("TLQ770_ROOT", dir_.c_str(), 1);  // no helper program there
  }
  void TearDown() override {
    ::unsetenv("TLQ770_ROOT");
    (void)std::system(("rm -rf " + quote(dir_)).c_str());
  }

  // printdialog for printer Office with `actions` under LANG=`lang` alone.
  LanguageRun run(const std::string& lang, const std::vector<std::string>& actions, const std::string& report) {
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + quote(lang) + " " + quote(hosttest::kProgram) +
                      " --ppd " + quote(kPPD) + " --printer-id Office --out " + quote(dir_ + "/out.plist") + " " +
                      report;
    for (const std::string& a : actions) cmd += " --do " + quote(a);
    pdk::TaskResult r = pdk::runTask("/bin/sh", {"-c", cmd + " 2>/dev/null"});
    LanguageRun result;
    result.status = r.exitStatus;
    (report == "--state" ? result.state : result.summary) = json::parse(r.output, nullptr, false);
    std::ifstream in(dir_ + "/out.plist");
    std::stringstream text;
    text << in.rdbuf();
    result.settings = text.str();
    return result;
  }

  std::string dir_;
};

// The titles and represented objects of a pop-up's items in the state report.
std::vector<std::pair<std::string, std::string>> items(const json& popup) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const json& item : popup["items"]) out.emplace_back(item["title"], item["represented"]);
  return out;
}

TEST_F(PPDLanguage, GermanPPDTextsReachTheMenusWithTheirKeywords) {
  struct Case {
    const char* lang;
    std::vector<std::pair<std::string, std::string>> quickColor, printMode;
    const char* grayscaleTitle;
  };
  const Case cases[] = {
      {kEnglish,
       {{"Standard", "Standard"}, {"Photo", "Photo"}, {"Vivid Colour", "Vivid"}, {"Custom", "_Custom"}},
       {{"Normal Print", "Normal"}, {"Secure Print", "Secure"}, {"Proof and Hold", "Proof"},
        {"Store on Hard Disk", "Stored"}},
       "Color as Grayscale"},
      {kGerman,
       {{"Standard", "Standard"}, {"Foto", "Photo"}, {"Leuchtende Farben", "Vivid"}, {"Benutzerdefiniert", "_Custom"}},
       {{"Normaler Druck", "Normal"}, {"Vertraulicher Druck", "Secure"}, {"Probedruck und Halten", "Proof"},
        {"Auf Festplatte speichern", "Stored"}},
       "Farbe als Graustufen"},
  };
  for (const Case& c : cases) {
    LanguageRun r = run(c.lang, {}, "--state");
    ASSERT_EQ(r.status, 0) << c.lang;
    EXPECT_EQ(items(r.state["color"]["menu_QuickColor"]), c.quickColor) << c.lang;
    EXPECT_EQ(items(r.state["security"]["waitModePopUp"]), c.printMode) << c.lang;
    EXPECT_EQ(r.state["color"]["check_ColorAsGrayscale"]["title"], c.grayscaleTitle) << c.lang;
  }
}

TEST_F(PPDLanguage, SummariesNameAndShowInGerman) {
  LanguageRun english = run(kEnglish, {"select color.menu_QuickColor 3", "select color.menu_iRGBIntent 1"}, "--summary");
  LanguageRun german = run(kGerman, {"select color.menu_QuickColor 3", "select color.menu_iRGBIntent 1"}, "--summary");
  ASSERT_EQ(english.status, 0);
  ASSERT_EQ(german.status, 0);
  EXPECT_EQ(english.summary["color"]["items"]["Image RGB Intent"], "Saturation");
  EXPECT_EQ(german.summary["color"]["items"]["RGB-Wiedergabeabsicht für Bilder"], "Sättigung");
  EXPECT_EQ(german.summary["color"]["items"]["Farbe als Graustufen"], "Aus");  // the PPD's False text
  EXPECT_EQ(german.summary["security"]["items"]["Druckmodus"], "Normaler Druck");
  EXPECT_EQ(german.summary["security"]["items"]["Benutzerauthentifizierung"], "Öffentlicher Benutzer");
  EXPECT_EQ(german.summary["color"]["order"].size(), english.summary["color"]["order"].size());
}

TEST_F(PPDLanguage, TheRequiredFieldAlertSpeaksGerman) {
  LanguageRun r = run(kGerman, {"check security.userAuthenticationCheckBox on", "radio security.userRadioButton 1"},
                      "--state");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.state["security"]["alerts"][0]["message"],
            "Um „Benutzerauthentifizierung“ zu verwenden, füllen Sie das Feld „Benutzername“ aus. "
            "„Benutzerauthentifizierung“ wurde ausgeschaltet.\n");
}

// Menus are filled, read and stored by keyword and index, never by their
// texts: the same choices give the same job in either language.
TEST_F(PPDLanguage, TheJobsSettingsDoNotDependOnTheLanguage) {
  const std::vector<std::string> actions = {"select color.menu_QuickColor 3",   "select color.menu_iRGBSource 2",
                                            "select color.menu_iHalftone 0",    "check color.check_EconomyPrint on",
                                            "select security.waitModePopUp 1",  "type security.securePasswordEditText 1234"};
  LanguageRun english = run(kEnglish, actions, "--state");
  LanguageRun german = run(kGerman, actions, "--state");
  ASSERT_EQ(english.status, 0);
  ASSERT_EQ(german.status, 0);
  ASSERT_NE(english.settings.find("<string>Secure</string>"), std::string::npos);
  ASSERT_NE(english.settings.find("<string>_Custom</string>"), std::string::npos);
  EXPECT_EQ(german.settings, english.settings);
}

}  // namespace

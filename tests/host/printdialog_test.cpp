// End-to-end runs of the printdialog program with the built colour pane:
// settings written and read back, summaries, control state and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pdk/file_io.h"
#include "pdk/plist.h"
#include "pdk/task.h"
#include "printdialog_run.h"

namespace {

using hosttest::kPPD;
using hosttest::quote;

// The path of a test PPD or fixture file, given relative to tests/fixtures in the source tree.
std::string fixture(const std::string& name) { return std::string(TLQ_SOURCE_DIR) + "/tests/fixtures/" + name; }

// Write print settings holding `choices` for printer Office, as an earlier
// print stored them.
bool writeStoredChoices(const std::string& path, const std::vector<std::pair<std::string, std::string>>& choices) {
  // Builds the nesting that a stored print leaves: a top-level key TLQ770-1, then printer Office,
  // then each choice as a string. The result is whatever writePlistFile returns, which the callers
  // assert is true.
  pdk::Value office = pdk::Value::dictionary();
  for (const auto& [key, value] : choices) office.set(key, pdk::Value(value));
  pdk::Value model = pdk::Value::dictionary();
  model.set("Office", office);
  pdk::Value settings = pdk::Value::dictionary();
  settings.set("TLQ770-1", model);
  return pdk::writePlistFile(path, settings);
}

// Each test gets a fresh temporary folder, and TLQ770_ROOT points at it, so the program looks for
// its helper in an empty place.
class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/printdialog-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("TLQ770_ROOT", dir_.c_str(), 1);  // no helper program there
  }
  void TearDown() override {
    unsetenv("TLQ770_ROOT");
    (void)std::system(("rm -rf " + quote(dir_)).c_str());
  }

  // Run printdialog with `args`; standard error joins standard output.
  pdk::TaskResult run(const std::vector<std::string>& args) { return hosttest::runPrintDialog(args); }

  // A non-zero exit is reported but the output is still parsed; the parse does not throw, so bad
  // output shows up as failed lookups later on.
  nlohmann::json runJson(const std::vector<std::string>& args) {
    pdk::TaskResult r = run(args);
    EXPECT_EQ(r.exitStatus, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
  }

  std::string dir_;
};

// With the Custom preset and Economy Mode checked, each basic choice must be written twice, under
// TLQ770-1/Office and at the top level. The summary then lists 27 items, with Quick Color first
// and Economy Mode fourth (index 3).
TEST_F(PrintDialog, CustomPresetWithEconomyIsWrittenPerPrinterAndAtTopLevel) {
  std::string out = dir_ + "/s.plist";
  pdk::TaskResult r = run({"--ppd", kPPD, "--printer-id", "Office", "--do", "select color.menu_QuickColor 3", "--do",
                           "check color.check_EconomyPrint on", "--out", out, "--summary"});
  ASSERT_EQ(r.exitStatus, 0) << r.output;

  pdk::Value settings = pdk::readPlistFile(out);
  pdk::Value office = settings.get("TLQ770-1").get("Office");
  ASSERT_TRUE(office.isDictionary());
  const std::pair<const char*, const char*> basic[] = {
      {"ZNQuickColor", "_Custom"},  {"ZNBrightness", "Normal"}, {"ZNColorAsGray", "False"},
      {"ZNEconoMode", "True"},      {"ZNEdgeType", "Standard"}, {"ZNGlossyMode", "False"}};
  for (auto& [key, choice] : basic) {
    EXPECT_EQ(office.get(key).asString(), choice) << key;
    EXPECT_EQ(settings.get(key).asString(), choice) << key;
  }

  nlohmann::json summary = nlohmann::json::parse(r.output);
  auto& order = summary["color"]["order"];
  ASSERT_EQ(order.size(), 27u);
  EXPECT_EQ(order[0], "Quick Color");
  EXPECT_EQ(order[3], "Economy Mode");
  EXPECT_EQ(summary["color"]["items"]["Quick Color"], "Custom");
  EXPECT_EQ(summary["color"]["items"]["Economy Mode"], "On");
}

// Preset 2 fills in the advanced items from the preset. Loading the order into a set and finding
// 27 entries shows that no summary label is repeated. The edge and intent values must match in the
// summary and in the stored choices.
TEST_F(PrintDialog, PresetTwoWithEconomyMapsTheAdvancedItems) {
  std::string out = dir_ + "/s.plist";
  nlohmann::json summary = runJson({"--ppd", kPPD, "--printer-id", "Office", "--do", "select color.menu_QuickColor 2",
                                    "--do", "check color.check_EconomyPrint on", "--out", out, "--summary"});
  auto& order = summary["color"]["order"];
  ASSERT_EQ(order.size(), 27u);
  std::set<std::string> unique(order.begin(), order.end());
  EXPECT_EQ(unique.size(), 27u);
  EXPECT_EQ(summary["color"]["items"]["Image EdgeEnhance"], "Off");
  EXPECT_EQ(summary["color"]["items"]["Graphics EdgeEnhance"], "Off");
  EXPECT_EQ(summary["color"]["items"]["Text EdgeEnhance"], "On");
  EXPECT_EQ(summary["color"]["items"]["Image Halftone"], "Detail");

  pdk::Value office = pdk::readPlistFile(out).get("TLQ770-1").get("Office");
  EXPECT_EQ(office.get("ZNImageEdgeEnhance").asString(), "Off");
  EXPECT_EQ(office.get("ZNGraphicsEdgeEnhance").asString(), "Off");
  EXPECT_EQ(office.get("ZNTextEdgeEnhance").asString(), "On");
  EXPECT_EQ(office.get("ZNImageRenderIntent").asString(), "Saturation");
}

// The advanced button is only enabled once Custom is chosen
// (StateShowsMenusDefaultsAndStoredChoices shows it disabled on the default preset). Tab 1 is the
// Text tab, and item 0 of its halftone menu must be stored as Smooth.
TEST_F(PrintDialog, CustomKeepsTheUsersAdvancedChoices) {
  std::string out = dir_ + "/s.plist";
  pdk::TaskResult r = run({"--ppd", kPPD, "--printer-id", "Office", "--do", "select color.menu_QuickColor 3", "--do",
                           "click color.button_AdvanceColorOptions", "--do", "tab color.tab_SwitchVew 1", "--do",
                           "select color.menu_tHalftone 0", "--out", out});
  ASSERT_EQ(r.exitStatus, 0) << r.output;
  EXPECT_EQ(pdk::readPlistFile(out).get("ZNTextHalftone").asString(), "Smooth");
}

TEST_F(PrintDialog, StateShowsMenusDefaultsAndStoredChoices) {
  // A stored choice from the settings wins over the PPD default.
  std::string in = dir_ + "/in.plist";
  // Only brightness is stored; everything else must come from the PPD defaults.
  ASSERT_TRUE(writeStoredChoices(in, {{"ZNBrightness", "Plus10"}}));

  nlohmann::json state = runJson({"--ppd", kPPD, "--printer-id", "Office", "--settings", in, "--state"});
  auto& color = state["color"];
  EXPECT_EQ(color["view"], "basic");
  auto& quick = color["menu_QuickColor"];
  EXPECT_EQ(quick["kind"], "popup");
  EXPECT_EQ(quick["selected"], 0);
  ASSERT_EQ(quick["items"].size(), 4u);
  EXPECT_EQ(quick["items"][3]["represented"], "_Custom");
  // The stored choice Plus10 must select item 5, in place of the PPD default.
  EXPECT_EQ(color["menu_Brightness"]["selected"], 5);
  EXPECT_EQ(color["menu_EdgeStrength"]["title"], "Standard");
  EXPECT_EQ(color["check_EconomyPrint"]["kind"], "checkbox");
  EXPECT_EQ(color["check_EconomyPrint"]["title"], "Economy Mode");
  EXPECT_EQ(color["check_EconomyPrint"]["state"], 0);
  EXPECT_FALSE(color["check_EconomyPrint"].contains("items"));
  EXPECT_EQ(color["text_Strength"]["kind"], "statictext");
  EXPECT_EQ(color["text_Strength"]["title"], "Edge Type:");
  EXPECT_EQ(color["button_AdvanceColorOptions"]["enabled"], false);
  EXPECT_EQ(color["tab_SwitchVew"]["items"][1]["title"], "Text");
}

// Each runJson starts a new process, so the three rule checks do not affect each other.
TEST_F(PrintDialog, StateFollowsTheRules) {
  nlohmann::json gray = runJson({"--ppd", kPPD, "--do", "check color.check_ColorAsGrayscale on", "--state"});
  for (const char* outlet :
       {"menu_iRGBSource", "menu_tRGBIntent", "menu_gRGBGrayTreatment", "menu_iDestinationProfile",
        "menu_sSimulationProfile", "menu_sMatchPaperColor", "menu_sCMYKGrayTreatment"})
    EXPECT_EQ(gray["color"][outlet]["enabled"], false) << outlet;
  EXPECT_EQ(gray["color"]["menu_iHalftone"]["enabled"], true);

  nlohmann::json edge = runJson({"--ppd", kPPD, "--do", "select color.menu_EdgeStrength 0", "--state"});
  for (const char* outlet : {"menu_iEdgeEnhancement", "menu_tEdgeEnhancement", "menu_gEdgeEnhancement"})
    EXPECT_EQ(edge["color"][outlet]["enabled"], false) << outlet;

  nlohmann::json advanced =
      runJson({"--ppd", kPPD, "--do", "select color.menu_QuickColor 3", "--do", "click color.button_AdvanceColorOptions",
               "--state"});
  EXPECT_EQ(advanced["color"]["view"], "advanced");
}

TEST_F(PrintDialog, SettingsWrittenAreReadBack) {
  std::string first = dir_ + "/first.plist";
  // The first run writes the settings file, and the second run reads it back with --settings.
  ASSERT_EQ(run({"--ppd", kPPD, "--printer-id", "Office", "--do", "select color.menu_EdgeStrength 3", "--do",
                 "check color.check_GlossyMode on", "--out", first})
                .exitStatus,
            0);
  nlohmann::json state = runJson({"--ppd", kPPD, "--printer-id", "Office", "--settings", first, "--state"});
  EXPECT_EQ(state["color"]["menu_EdgeStrength"]["selected"], 3);
  EXPECT_EQ(state["color"]["check_GlossyMode"]["state"], 1);
  // Another printer of the same model keeps its own values.
  nlohmann::json other = runJson({"--ppd", kPPD, "--printer-id", "Lab", "--settings", first, "--state"});
  // Lab has no stored values in the file, so it gets the default edge strength, index 2, instead
  // of Office's 3.
  EXPECT_EQ(other["color"]["menu_EdgeStrength"]["selected"], 2);
}

TEST_F(PrintDialog, PrinterIdDefaultsToThePPDName) {
  // With "--out -" the settings go to standard output. Without --printer-id the printer is named
  // after the PPD, so the choices sit under TLQ770-1 and then TLQ770-1 again.
  pdk::TaskResult r = run({"--ppd", kPPD, "--out", "-"});
  ASSERT_EQ(r.exitStatus, 0);
  EXPECT_TRUE(pdk::plistFromBytes(r.output).get("TLQ770-1").get("TLQ770-1").isDictionary());
}

TEST_F(PrintDialog, APPDWithoutThePanesKeywordsStillOpens) {
  pdk::TaskResult r = run({"--ppd", fixture("missing_keyword.ppd"), "--summary"});
  ASSERT_EQ(r.exitStatus, 0) << r.output;
  nlohmann::json summary = nlohmann::json::parse(r.output);
  // The summary simply leaves out the item that the PPD cannot back, instead of failing.
  EXPECT_FALSE(summary["color"]["items"].contains("Edge Type"));
}

// The stored pair conflicts just as a pair the user checks does. In every case the same out and
// err paths are read after the run.
TEST_F(PrintDialog, ConflictingPPDChoicesStopThePrintWithOneAlert) {
  const std::string stored = dir_ + "/stored.plist", out = dir_ + "/out.plist", err = dir_ + "/err";
  ASSERT_TRUE(writeStoredChoices(stored, {{"ZNEconoMode", "True"}, {"ZNGlossyMode", "True"}}));
  struct Case {
    const char* story;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"both checked by the user", {"--do", "check color.check_EconomyPrint on", "--do", "check color.check_GlossyMode on"},
       3},
      {"both stored from an earlier print", {"--settings", stored}, 3},
      {"the user unchecks one of the stored pair", {"--settings", stored, "--do", "check color.check_GlossyMode off"}, 0},
      {"economy mode alone", {"--do", "check color.check_EconomyPrint on"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    std::vector<std::string> args = {"--ppd", kPPD, "--printer-id", "Office", "--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    pdk::TaskResult r = hosttest::runPrintDialog(args, err);
    EXPECT_EQ(r.exitStatus, c.status);
    const std::string alerts = pdk::readWholeFile(err).value_or("");
    const pdk::Value written = pdk::readPlistFile(out);
    // Status 3 is a refused print: standard error must hold the three alert lines exactly, and the
    // --out file still holds both conflicting choices.
    if (c.status == 3) {
      EXPECT_EQ(alerts,
                "printdialog: alert: Some of the print settings cannot be used together.\n"
                "Economy Mode (On) and Glossy Mode (On) exclude each other.\n"
                "Change one of them, then print again.\n");
      // --out still shows what the job would have been.
      EXPECT_EQ(written.get("ZNEconoMode").asString(), "True");
      EXPECT_EQ(written.get("ZNGlossyMode").asString(), "True");
    } else {
      EXPECT_EQ(alerts, "");
      EXPECT_TRUE(written.isDictionary());
    }
  }
}

// The bundled PPD with `declarations` in place of its own pane declarations.
std::string ppdDeclaring(const std::vector<std::string>& declarations) {
  // Every *APDialogExtension line, newline included, is cut out of the PPD text, and the given
  // values are put in their place right after the *TTRasterizer line. For example,
  // {"colorpane.plugin"} gives the one line *APDialogExtension: "colorpane.plugin".
  std::string text = pdk::readWholeFile(kPPD).value_or(""), lines;
  std::string::size_type at;
  while ((at = text.find("*APDialogExtension:")) != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
  for (const std::string& value : declarations) lines += "*APDialogExtension: \"" + value + "\"\n";
  at = text.find("*TTRasterizer");
  return text.insert(text.find('\n', at) + 1, lines);
}

// The state report has one top-level key per loaded pane. A duplicate declaration loads the pane
// once, a bundle that is not in the folder is warned about while the others still load, and any
// declaration that is not a bare bundle name is refused. Every case still ends with status 0.
TEST_F(PrintDialog, OnlyThePanesThePPDDeclaresAreLoaded) {
  const std::string plugins = std::string(TLQ_BINARY_DIR) + "/plugins";
  const std::string emptyFolder = dir_ + "/no-plugins";
  ASSERT_EQ(::mkdir(emptyFolder.c_str(), 0755), 0);
  struct Case {
    const char* story;
    std::vector<std::string> declarations;
    std::string folder;
    std::set<std::string> panes;
    const char* warning;  // "" for none
  } cases[] = {
      {"both panes", {"colorpane.plugin", "securitypane.plugin"}, plugins, {"color", "security"}, ""},
      {"a generic printer's PPD", {}, plugins, {}, ""},
      {"the colour pane, declared twice", {"colorpane.plugin", "colorpane.plugin"}, plugins, {"color"}, ""},
      {"a bundle the folder lacks", {"scannerpane.plugin", "securitypane.plugin"}, plugins, {"security"},
       "holds no pane bundle scannerpane.plugin"},
      // A PPD can come from anywhere: it never reaches code outside the
      // dialog's own folder, whatever it names.
      {"the path of a real bundle elsewhere", {plugins + "/colorpane.plugin"}, emptyFolder, {},
       "is not the name of a pane bundle"},
      {"a way out of the folder", {"../plugins/colorpane.plugin"}, plugins, {}, "is not the name of a pane bundle"},
      {"the folder's parent", {".."}, plugins, {}, "is not the name of a pane bundle"},
      {"a hidden name", {".colorpane.plugin"}, plugins, {}, "is not the name of a pane bundle"},
      {"no bundle suffix", {"colorpane"}, plugins, {}, "is not the name of a pane bundle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    const std::string ppd = dir_ + "/declared.ppd", out = dir_ + "/out.plist", err = dir_ + "/err";
    // The test PPD is rewritten for each case, so no declarations are carried over from the case
    // before.
    ASSERT_TRUE(pdk::replaceFileAtomically(ppd, ppdDeclaring(c.declarations), 0644));
    pdk::TaskResult r = hosttest::runPrintDialog({"--ppd", ppd, "--plugins", c.folder, "--out", out, "--state"}, err);
    ASSERT_EQ(r.exitStatus, 0) << pdk::readWholeFile(err).value_or("");
    nlohmann::json state = nlohmann::json::parse(r.output, nullptr, false);
    std::set<std::string> loaded;
    for (const auto& [pane, controls] : state.items()) loaded.insert(pane);
    EXPECT_EQ(loaded, c.panes);
    const std::string warnings = pdk::readWholeFile(err).value_or("");
    if (*c.warning) EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    else EXPECT_EQ(warnings, "");
    // A pane that is not there writes nothing into the job.
    const pdk::Value settings = pdk::readPlistFile(out);
    // The settings hold a pane's keys only when that pane loaded, and the TLQ770-1 entry only when
    // at least one pane did.
    EXPECT_EQ(settings.contains("ZNQuickColor"), c.panes.count("color") == 1);
    EXPECT_EQ(settings.contains("PrintModeTLQ770"), c.panes.count("security") == 1);
    EXPECT_EQ(settings.contains("TLQ770-1"), !c.panes.empty());
  }
}

TEST_F(PrintDialog, PPDTextsShowAsWrittenWhateverTheFileDeclares) {
  // libcups hands every text over in UTF-8, whatever the file declares (and
  // reads a file that declares nothing as ISO 8859-1).
  for (const char* name : {"no_encoding_latin1.ppd", "no_encoding_utf8.ppd", "iso_latin1.ppd", "utf8.ppd",
                           "mac_standard.ppd"}) {
    SCOPED_TRACE(name);
    // All five encoding fixtures must give the same UTF-8 titles, accents included.
    nlohmann::json state = runJson({"--ppd", fixture(std::string("encodings/") + name), "--state"});
    const nlohmann::json& quick = state["color"]["menu_QuickColor"]["items"];
    ASSERT_EQ(quick.size(), 4u);
    EXPECT_EQ(quick[2]["title"], "Vivid Coulé");
    EXPECT_EQ(quick[3]["title"], "Personnalisé");
    const nlohmann::json& modes = state["security"]["waitModePopUp"]["items"];
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1]["title"], "Sécurisé");
  }
}

// Standard error joins standard output here, so each message is looked for in r.output. Every case
// must exit with a non-zero status. The temporary folder passed to --plugins holds no pane
// bundles.
TEST_F(PrintDialog, BadInputIsRefusedWithAMessage) {
  std::string notPlist = dir_ + "/bad.plist";
  ASSERT_EQ(std::system(("echo 'not a property list' > " + quote(notPlist)).c_str()), 0);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "--ppd is required"},
      {{"--ppd", dir_ + "/missing.ppd"}, "cannot open PPD"},
      {{"--ppd", fixture("not_a_ppd.ppd")}, "cannot read PPD"},
      {{"--ppd", kPPD, "--settings", notPlist}, "not a property list"},
      {{"--ppd", kPPD, "--do", "select scanner.menu_Resolution 1"}, "unknown pane 'scanner'"},
      {{"--ppd", kPPD, "--do", "select color.menu_NoSuch 1"}, "has no control 'menu_NoSuch'"},
      {{"--ppd", kPPD, "--do", "select color.check_EconomyPrint 1"}, "not a pop-up menu"},
      {{"--ppd", kPPD, "--do", "select color.menu_QuickColor 9"}, "no item 9"},
      {{"--ppd", kPPD, "--do", "select color.menu_QuickColor x"}, "not an item index"},
      {{"--ppd", kPPD, "--do", "check color.menu_QuickColor on"}, "not a check box"},
      {{"--ppd", kPPD, "--do", "check color.check_EconomyPrint maybe"}, "on or off"},
      {{"--ppd", kPPD, "--do", "click color.button_AdvanceColorOptions"}, "is disabled"},
      {{"--ppd", kPPD, "--do", "tab color.menu_QuickColor 1"}, "not a tab view"},
      {{"--ppd", kPPD, "--do", "dance color"}, "unknown action"},
      {{"--ppd", kPPD, "--do", "show"}, "takes 1 argument"},
      {{"--ppd", kPPD, "--plugins", dir_}, "no pane could be loaded"},
      {{"--ppd", kPPD, "--bogus"}, "unknown option"},
  };
  for (auto& c : cases) {
    pdk::TaskResult r = run(c.args);
    EXPECT_NE(r.exitStatus, 0) << c.message;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.output;
  }
}

TEST_F(PrintDialog, HelpExplainsOptionsAndActions) {
  pdk::TaskResult r = run({"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  for (const char* word : {"--ppd", "--printer-id", "--device-uri", "--settings", "--plugins", "--do", "--out",
                           "--summary", "--state", "select", "check", "click", "tab", "show", "hide", "save",
                           "restore", "print", "radio", "row", "cell", "type", "paste", "backspace", "clear",
                           "choose", "state", "\\u{HEX}", "Exit status", "modal"})
    EXPECT_NE(r.output.find(word), std::string::npos) << word;
}

// Runs the panel calls in order: hide, show, save, restore and print. The preset chosen before
// them, index 3, must still be selected at the end.
TEST_F(PrintDialog, PaneActionsRunThePanelProtocol) {
  // Leaving the pane on the advanced view, "show" brings back the basic one.
  nlohmann::json state = runJson({"--ppd", kPPD, "--do", "select color.menu_QuickColor 3", "--do",
                                  "click color.button_AdvanceColorOptions", "--do", "hide color", "--do",
                                  "show color", "--do", "save color", "--do", "restore color", "--do", "print color",
                                  "--state"});
  EXPECT_EQ(state["color"]["view"], "basic");
  EXPECT_EQ(state["color"]["menu_QuickColor"]["selected"], 3);
}

}  // namespace

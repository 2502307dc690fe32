// Events in both directions: what the user does to a widget reaches the
// model as the same operation a scripted action performs (so the panes'
// rules and filters apply, and the model ends up as printdialog leaves it
// for the same actions), and every change of the model shows in the
// widgets. A print a pane refuses keeps the dialog open with the pane's
// alert; widgets the user cannot reach refuse GTK's events.
#include <sstream>

#include "gtk_dialog_run.h"
#include "pdk/plist.h"
#include "widget_checks.h"

namespace gtktest {
namespace {

// Adds nothing to GtkDialogTest; it only gives these tests their own suite name.
class GtkInteraction : public GtkDialogTest {};

// The thirteen colour menus that the grayscale rule governs; the first test checks each one both
// as a GTK widget and in the model.
const std::vector<std::string> kGrayscaleRuledMenus = {
    "menu_iRGBSource", "menu_iRGBIntent", "menu_iRGBGrayTreatment", "menu_iDestinationProfile",
    "menu_tRGBSource", "menu_tRGBIntent", "menu_tRGBGrayTreatment", "menu_tDestinationProfile",
    "menu_gRGBSource", "menu_gRGBIntent", "menu_gRGBGrayTreatment", "menu_gDestinationProfile",
    "menu_sSimulationProfile"};

TEST_F(GtkInteraction, ColorAsGrayscaleThroughGtkGreysOutTheColourMenus) {
  // The advanced view is built first, so its widgets exist while the rules
  // change the menus from the basic view.
  struct Case {
    // Used only as the SCOPED_TRACE label, so a failure names its case.
    const char* story;
    // Actions sent as events through GTK on the basic view, after the advanced view has been built
    // and hidden again.
    std::vector<std::string> gtkActions;
    // The expected value of every ruled menu, both the widget's sensitivity and the model's
    // enabled flag. The third case expects true again, so turning grayscale off must undo the
    // rule.
    bool menusEnabled;
  } cases[] = {
      {"grayscale off", {}, true},
      {"grayscale on", {"check color.check_ColorAsGrayscale on"}, false},
      {"grayscale on and off again",
       {"check color.check_ColorAsGrayscale on", "check color.check_ColorAsGrayscale off"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // QuickColor 3 opens the way to the advanced view; opening and then hiding it leaves the run
    // on the basic view, where the grayscale check box is used.
    std::vector<std::string> args{"--ppd", kPPD, "--do", "select color.menu_QuickColor 3", "--do",
                                  "click color.button_AdvanceColorOptions", "--do",
                                  "click color.button_HideAdvancedOptions"};
    // The second argument true routes these actions as GTK events rather than as scripted ones.
    for (const std::string& a : actionArgs(c.gtkActions, true)) args.push_back(a);
    // The advanced view is opened again last, so the checked menus are those of the view the user
    // would be looking at.
    args.insert(args.end(), {"--do", "click color.button_AdvanceColorOptions"});
    DialogRun run = runGtk(args);
    // An ASSERT returns from the whole test, so a failed run also skips the remaining cases.
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& menu : kGrayscaleRuledMenus) {
      EXPECT_EQ(run.widgets["panes"]["color"][menu]["sensitive"], c.menusEnabled) << menu;
      EXPECT_EQ(run.state["color"][menu]["enabled"], c.menusEnabled) << menu;
    }
    // Beyond the thirteen menus, every other control must still agree with the model.
    expectWidgetsMatchModel(run.state, run.widgets);
  }
}

// This is the other direction: scripted --do actions change only the model, and the widgets must
// follow.
TEST_F(GtkInteraction, AScriptedChangeShowsInTheWidget) {
  DialogRun run = runGtk({"--ppd", kPPD, "--do", "select color.menu_QuickColor 2", "--do",
                          "check color.check_EconomyPrint on", "--do", "select color.menu_Brightness 1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json& color = run.widgets["panes"]["color"];
  EXPECT_EQ(color["menu_QuickColor"]["selected"], 2);
  // The title is compared with the model's own report, not with a literal, so any title the PPD
  // gives the item passes.
  EXPECT_EQ(color["menu_QuickColor"]["title"], run.state["color"]["menu_QuickColor"]["title"]);
  // A checked box reports state 1.
  EXPECT_EQ(color["check_EconomyPrint"]["state"], 1);
  EXPECT_EQ(color["menu_Brightness"]["selected"], 1);
}

// A user's session: the same actions through GTK (--gtk-do) and as
// printdialog's scripted actions (--do). "choose" answers an open panel in
// both; "pane" only switches the windowed dialog's tab.
struct Session {
  const char* story;
  // True runs against kFixturePPD with kFixturePlugins, false against kPPD alone (see
  // sessionArgs).
  bool fixture;
  // Sent unchanged both ways, except that "pane" is dropped from the scripted run and "choose" is
  // always sent as --do.
  std::vector<std::string> actions;
};

// Each session mixes kinds of action, so that one comparison of end states covers typing filters,
// table rules, panels, modal sessions and view switches.
const Session kSessions[] = {
    {"typing, pasting and deleting through the fields' hooks",
     true,
     {"radio fixture.radio_Mode 1", "type fixture.edit_Code 12a34x5", "type fixture.edit_Name abc",
      "backspace fixture.edit_Name 2", "paste fixture.edit_Name xyz", "type fixture.secure_Pin 12345",
      "backspace fixture.secure_Pin", "type fixture.edit_Code 9", "clear fixture.edit_Name"}},
    {"the modal window's table rules on its selection",
     true,
     {"click fixture.button_Manage", "row fixture.table_Items 2", "row fixture.table_Items 1",
      "cell fixture.table_Items 1 inmenu", "row fixture.table_Items -1", "click fixture.button_Add",
      "type fixture.edit_ItemName Delta", "click fixture.button_AddOK", "row fixture.table_Items 3"}},
    {"the open panel's answer fills a field",
     true,
     {"click fixture.button_Manage", "click fixture.button_Add", "choose /profiles/Wide.icc",
      "click fixture.button_Browse"}},
    {"the modal window's OK ends its session",
     true,
     {"click fixture.button_Manage", "cell fixture.table_Items 2 inmenu", "click fixture.button_OK",
      "radio fixture.radio_Mode 1"}},
    {"the colour pane's basic and advanced views",
     false,
     {"select color.menu_QuickColor 3", "click color.button_AdvanceColorOptions", "tab color.tab_SwitchVew 2",
      "select color.menu_gHalftone 1", "tab color.tab_SwitchVew 3", "select color.menu_sSimulationProfile 1",
      "click color.button_HideAdvancedOptions", "check color.check_GlossyMode on", "select color.menu_Brightness 2"}},
    {"the colour pane's profile window",
     false,
     {"select color.menu_QuickColor 3", "click color.button_AdvanceColorOptions", "click color.button_ManageProfile",
      "click color._addButton", "type color._fileNameEdit OFFICE.ICC", "type color._profileNameEdit Office",
      "click color._localOK", "select color._profileMenu 2"}},
    {"the security pane",
     false,
     {"pane security", "select security.waitModePopUp 1", "type security.securePasswordEditText 1234",
      "check security.userAuthenticationCheckBox on", "radio security.userRadioButton 1",
      "type security.userNameEditText alice", "type security.userPasswordEditText s3cret"}},
};

// The arguments for `session`: through GTK, or as printdialog's actions
// followed by a report of the state at the end of them.
std::vector<std::string> sessionArgs(const Session& session, bool throughGtk) {
  // The fixture sessions need the fixture PPD and its plugins in both runs, or the two model
  // states would come from different panes.
  std::vector<std::string> args{"--ppd", session.fixture ? kFixturePPD : kPPD};
  if (session.fixture) args.insert(args.end(), {"--plugins", kFixturePlugins});
  for (const std::string& action : session.actions) {
    // rfind(prefix, 0) == 0 tests whether the action starts with the prefix. For example, "choose
    // /profiles/Wide.icc" is modelOnly and "pane security" is windowOnly.
    bool modelOnly = action.rfind("choose ", 0) == 0, windowOnly = action.rfind("pane ", 0) == 0;
    // A pane switch changes only the window's tab, so the scripted run leaves it out.
    if (windowOnly && !throughGtk) continue;
    // In the third session, through GTK, this yields "--gtk-do click fixture.button_Add", then
    // "--do choose /profiles/Wide.icc", then "--gtk-do click fixture.button_Browse". The answer is
    // listed before the click that opens the panel, and the order of the actions is kept.
    args.insert(args.end(), {throughGtk && !modelOnly ? "--gtk-do" : "--do", action});
  }
  // Only the scripted run needs an explicit report; the windowed run's state comes back in
  // DialogRun::state.
  if (!throughGtk) args.insert(args.end(), {"--do", "state"});
  return args;
}

// The first line of printdialog's output that is a state report.
nlohmann::json firstStateLine(const std::string& out) {
  // Scans the output line by line, since other output may come before the report.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("{\"", 0) == 0) return nlohmann::json::parse(line, nullptr, false);
  // A null value when no line qualifies; it also fails is_object.
  return nullptr;
}

TEST_F(GtkInteraction, EventsThroughGtkLeaveTheModelAsTheScriptedActionsDo) {
  for (const Session& session : kSessions) {
    SCOPED_TRACE(session.story);
    // The headless run gives the reference state for the same actions.
    DialogRun scripted = runHeadless(sessionArgs(session, false));
    nlohmann::json expected = firstStateLine(scripted.out);
    // Printing both streams shows what printdialog said when no state report was found.
    ASSERT_TRUE(expected.is_object()) << scripted.out << scripted.err;
    // The profile window's edits are not saved (no OK), so each run starts
    // from the same profile list.
    DialogRun windowed = runGtk(sessionArgs(session, true));
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    // Only the panes present in the scripted report are compared; a pane reported only by the
    // windowed run is not checked.
    for (const auto& [pane, state] : expected.items()) EXPECT_EQ(windowed.state[pane], state) << pane;
    // Equal model states alone are not enough: the widgets must also show the state that was
    // reached.
    expectWidgetsMatchModel(windowed.state, windowed.widgets);
  }
}

TEST_F(GtkInteraction, TheSummaryTabShowsEveryPanesSummary) {
  std::vector<std::string> args{"--ppd", kPPD};
  // false makes all three actions scripted --do in both runs, so only how the summary is shown
  // differs between them.
  for (const std::string& a : actionArgs({"select color.menu_QuickColor 3", "check color.check_EconomyPrint on",
                                          "check security.userAuthenticationCheckBox on"},
                                         false))
    args.push_back(a);
  // Only the headless run takes --summary; the next line removes it again, so the windowed run
  // gets the same actions followed by a switch to the summary tab.
  args.push_back("--summary");
  DialogRun scripted = runHeadless(args);
  args.pop_back();
  args.insert(args.end(), {"--gtk-do", "pane summary"});
  DialogRun windowed = runGtk(args);
  ASSERT_EQ(windowed.status, 0) << windowed.err;

  // printdialog prints the summaries first, then the state.
  nlohmann::json summary =
      nlohmann::json::parse(scripted.out.substr(0, scripted.out.rfind("\n{\n") + 1), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << scripted.out;
  nlohmann::json expected = nlohmann::json::array();
  for (const auto& [pane, info] : summary.items())
    for (const auto& item : info["order"]) expected.push_back({pane, item, info["items"][item.get<std::string>()]});
  EXPECT_EQ(windowed.widgets["summary"], expected);
  // The selected tab must be the last one, where the summary sits.
  EXPECT_EQ(windowed.widgets["tab"], windowed.widgets["tabs"].size() - 1);
}

TEST_F(GtkInteraction, TheFiltersOfTheFieldsApplyToTyping) {
  // Mode 1 is chosen first: without it edit_Code refuses GTK events (see the insensitive case
  // further down).
  DialogRun run = runGtk({"--ppd", kFixturePPD, "--plugins", kFixturePlugins, "--gtk-do", "radio fixture.radio_Mode 1",
                          "--gtk-do", "type fixture.edit_Code 1x2y345", "--gtk-do", "type fixture.edit_Name mixed",
                          "--gtk-do", "paste fixture.secure_Pin 9876"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json& fixture = run.widgets["panes"]["fixture"];
  EXPECT_EQ(fixture["edit_Code"]["text"], "1234");  // digits only, four at most
  // The name field's filter uppercases what is typed.
  EXPECT_EQ(fixture["edit_Name"]["text"], "MIXED");
  EXPECT_EQ(fixture["secure_Pin"]["text"], "\u2022\u2022\u2022\u2022");  // the widget never holds the secret
  // Four digits were pasted, and the model counts four characters while the widget shows only
  // bullets.
  EXPECT_EQ(run.state["fixture"]["secure_Pin"]["length"], 4);
  EXPECT_EQ(fixture["text_CodeLabel"]["color"], "#000000");
}

TEST_F(GtkInteraction, TheWindowsCloseBoxEndsItsSessionAsACancel) {
  DialogRun run = runGtk({"--ppd", kFixturePPD, "--plugins", kFixturePlugins, "--gtk-do", "click fixture.button_Manage",
                          "--gtk-do", "close fixture.window_Manage"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The model records that the close box ended the modal window.
  EXPECT_EQ(run.state["fixture"]["windowClosed"], 1);
  // The close box gives response 0, unlike button_OK.
  EXPECT_EQ(run.state["fixture"]["lastResponse"], 0);
  EXPECT_EQ(run.widgets["panes"]["fixture"]["window_Manage"]["visible"], false);
  // "Print" is the title of the main dialog, which is in front again.
  EXPECT_EQ(run.widgets["front"], "Print");
}

TEST_F(GtkInteraction, ADisabledMenuItemChosenThroughGtkIsRefused) {
  // Section management rules out Secure Print; the combo box returns to the
  // model's choice.
  DialogRun run = runGtk({"--ppd", kPPD, "--do", "check security.sectionManagementCheckBox on", "--gtk-do",
                          "pane security", "--gtk-do", "select security.waitModePopUp 1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json& menu = run.widgets["panes"]["security"]["waitModePopUp"];
  EXPECT_EQ(menu["items"][1]["enabled"], false);
  // The combo box falls back to item 0, the model's selection.
  EXPECT_EQ(menu["selected"], 0);
  EXPECT_EQ(run.state["security"]["waitModePopUp"]["selected"], 0);
  // The refusal is reported on stderr, yet the run still exits 0, unlike the unreachable-widget
  // cases that exit 2.
  EXPECT_NE(run.err.find("item 1 of security.waitModePopUp is disabled"), std::string::npos) << run.err;
}

TEST_F(GtkInteraction, APrintAPaneRefusesKeepsTheDialogOpenWithItsAlert) {
  struct Case {
    const char* story;
    std::vector<std::string> args;
    const char* pane;
    const char* alert;
  } cases[] = {
      {"a PIN too short",
       {"--ppd", kFixturePPD, "--plugins", kFixturePlugins, "--gtk-do", "radio fixture.radio_Mode 1", "--gtk-do",
        "type fixture.secure_Pin 12"},
       "fixture",
       "Enter a PIN of 4 characters."},
      {"a secure print without its password",
       {"--ppd", kPPD, "--do", "select security.waitModePopUp 1"},
       "security",
       "To use Secure Print, enter a Secure Print Password of 4 to 8 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // A copy, because the same arguments are reused below for the corrected run.
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--gtk-do", "print"});
    DialogRun run = runGtk(args);
    // Both refused prints end the run with status 3.
    EXPECT_EQ(run.status, 3) << run.err;
    // Exactly one alert, the refusing pane's own, and no duplicate.
    ASSERT_EQ(run.state[c.pane]["alerts"].size(), 1u) << run.state[c.pane];
    EXPECT_NE(run.state[c.pane]["alerts"][0]["message"].get<std::string>().find(c.alert), std::string::npos);
    // shouldPrint collects one answer per print attempt; the last one is this refusal.
    EXPECT_EQ(run.state[c.pane]["shouldPrint"].back(), false);
    EXPECT_EQ(run.widgets["front"], "Print");  // still open

    // The same dialog prints once the user has put it right.
    args.pop_back();
    // The two pops remove "--gtk-do" and "print", so the corrected run repeats the same actions
    // without the refused print.
    args.pop_back();
    // Typing 34 after the earlier 12 gives the four-character PIN the alert asks for. The security
    // password is typed on its own tab, after a pane switch.
    if (std::string(c.pane) == "fixture") args.insert(args.end(), {"--gtk-do", "type fixture.secure_Pin 34"});
    else args.insert(args.end(), {"--gtk-do", "pane security", "--gtk-do", "type security.securePasswordEditText 1234"});
    args.insert(args.end(), {"--gtk-do", "print"});
    DialogRun fixed = runGtk(args);
    // The corrected run prints, ending with status 0 instead of 3.
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(fixed.state[c.pane]["shouldPrint"].back(), true);
  }
}

TEST_F(GtkInteraction, ConflictingPPDChoicesKeepTheDialogOpenWithOneAlert) {
  std::vector<std::string> args{"--ppd", kPPD, "--gtk-do", "check color.check_EconomyPrint on", "--gtk-do",
                                "check color.check_GlossyMode on", "--gtk-do", "print"};
  DialogRun refused = runGtk(args);
  // Even a conflict that no pane raised refuses the print with status 3.
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_NE(refused.err.find("printdialog-gtk: alert: Some of the print settings cannot be used together.\n"
                             "Economy Mode (On) and Glossy Mode (On) exclude each other."),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.widgets["front"], "Print");  // still open
  // Every pane agreed: the conflict is the dialog's, not a pane's.
  EXPECT_EQ(refused.state["color"]["shouldPrint"].back(), true);
  EXPECT_TRUE(refused.state["color"]["alerts"].empty());

  // The user unchecks one of them and prints again.
  args.insert(args.end(), {"--gtk-do", "check color.check_GlossyMode off", "--gtk-do", "print"});
  DialogRun printed = runGtk(args);
  EXPECT_EQ(printed.status, 0) << printed.err;
  // Searches for a second "alert:" after the first. None may follow, so the retried print adds no
  // alert of its own. With no alert at all, npos + 1 wraps to 0 and the search still finds
  // nothing.
  EXPECT_EQ(printed.err.find("alert:", printed.err.find("alert:") + 1), std::string::npos) << printed.err;
}

TEST_F(GtkInteraction, AnAttendedDialogEndsWithPrintOrCancel) {
  // Nothing makes these runs end but the buttons.
  const std::string settings = scratch("settings.plist");
  DialogRun printed = runGtk({"--ppd", kPPD, "--out", settings, "--gtk-do", "select color.menu_QuickColor 2",
                              "--gtk-do", "print"},
                             {}, false);
  EXPECT_EQ(printed.status, 0) << printed.err;
  // Item 2 of QuickColor is stored as "Vivid".
  EXPECT_EQ(pdk::readPlistFile(settings).get("ZNQuickColor").asString(), "Vivid");
  // A single print gives exactly one true answer.
  EXPECT_EQ(printed.state["color"]["shouldPrint"], nlohmann::json::array({true}));

  DialogRun cancelled = runGtk({"--ppd", kPPD, "--gtk-do", "cancel"}, {}, false);
  // Cancel ends the run with status 1.
  EXPECT_EQ(cancelled.status, 1) << cancelled.err;
  // Nothing was asked to print, so no pane gave an answer.
  EXPECT_TRUE(cancelled.state["color"]["shouldPrint"].empty());
}

TEST_F(GtkInteraction, WidgetsTheUserCannotReachRefuseGtkActions) {
  struct Case {
    std::vector<std::string> actions;
    const char* message;
  } cases[] = {
      {{"type fixture.edit_Code 1"}, "fixture.edit_Code's widget is insensitive"},
      {{"row fixture.table_Items 0"}, "fixture.table_Items has no widget on screen"},  // its window is closed
      {{"select fixture.radio_Mode 0"}, "fixture.radio_Mode is a radiogroup, not a pop-up menu"},
      {{"radio fixture.radio_Mode 2"}, "the radio button at 2 of fixture.radio_Mode is insensitive"},
      {{"click fixture.button_Manage", "row fixture.table_Items 7"}, "has 3 rows, no row 7"},
      {{"click fixture.button_Manage", "cell fixture.table_Items 0 name"}, "column 'name' of fixture.table_Items holds no check boxes"},
      {{"pane nowhere"}, "the dialog has no tab for 'nowhere'"},
      {{"printer nowhere"}, "the printer chooser has no printer 'nowhere'"},
      {{"wave fixture.radio_Mode"}, "unknown action 'wave'"},
  };
  for (const Case& c : cases) {
    // The last action is the one expected to be refused, so it labels the case.
    SCOPED_TRACE(c.actions.back());
    std::vector<std::string> args{"--ppd", kFixturePPD, "--plugins", kFixturePlugins};
    for (const std::string& a : actionArgs(c.actions, true)) args.push_back(a);
    DialogRun run = runGtk(args);
    // Each refused GTK action ends the run with status 2.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(GtkInteraction, TheSameMistakeGetsTheSameMessageFromBothDialogs) {
  // An action either performer reads: printdialog's --do, and the windowed
  // dialog's --do and --gtk-do.
  struct ActionCase {
    const char* action;
    const char* message;
  } actions[] = {
      {"select color.menu_QuickColor", "'select' takes 2 argument(s): select color.menu_QuickColor"},
      {"click color.button_AdvanceColorOptions now", "'click' takes 1 argument(s)"},
      {"type", "'type' takes P.OUTLET and a text: type"},
      {"dance color", "unknown action 'dance'"},
      {"   ", "empty action"},
      {"click color", "expected PANE.OUTLET, got 'color'"},
      {"click scanner.button_Scan", "unknown pane 'scanner'"},
      {"click color.button_NoSuch", "pane 'color' has no control 'button_NoSuch'"},
      {"tab color.check_EconomyPrint 1", "color.check_EconomyPrint is a checkbox, not a tab view"},
      {"check color.menu_QuickColor on", "color.menu_QuickColor is a popup, not a check box"},
      {"check color.check_EconomyPrint maybe", "'check' takes on or off, not 'maybe'"},
      {"select color.menu_QuickColor x", "'x' is not an item index"},
      {"select color.menu_QuickColor 9", "color.menu_QuickColor has 4 items, no item 9"},
  };
  for (const ActionCase& c : actions) {
    SCOPED_TRACE(c.action);
    // printdialog must report the mistake with its own program prefix and exit with status 2.
    DialogRun headless = runHeadless({"--ppd", kPPD, "--do", c.action});
    EXPECT_EQ(headless.status, 2);
    EXPECT_NE(headless.err.find(std::string("printdialog: ") + c.message), std::string::npos) << headless.err;
    // The windowed dialog must give the same message, after its own prefix, for both ways an
    // action can be given to it.
    for (const char* performer : {"--do", "--gtk-do"}) {
      DialogRun windowed = runGtk({"--ppd", kPPD, performer, c.action});
      EXPECT_EQ(windowed.status, 2) << performer;
      EXPECT_NE(windowed.err.find(std::string("printdialog-gtk: ") + c.message), std::string::npos)
          << performer << ": " << windowed.err;
    }
  }

  // The options both programs take.
  struct OptionCase {
    std::vector<std::string> args;
    const char* message;
  } options[] = {
      {{"--ppd", kPPD, "--queue", "tlq"}, "--ppd and --queue exclude each other"},
      {{"--queue", "tlq", "--device-uri", "lpd://127.0.0.1/q"},
       "--printer-id and --device-uri come from the queue without --ppd"},
      {{"--queue", "tlq", "--print", "letter.txt", "--copies", "10000"},
       "--copies needs a whole number from 1 to 9999, not '10000'"},
      {{"--ppd", kPPD, "--bogus"}, "unknown option --bogus (see --help)"},
  };
  for (const OptionCase& c : options) {
    SCOPED_TRACE(c.message);
    // Both programs get identical arguments, so only the prefix of the message may differ.
    DialogRun headless = runHeadless(c.args), windowed = runGtk(c.args);
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(windowed.status, 2);
    EXPECT_NE(headless.err.find(std::string("printdialog: ") + c.message), std::string::npos) << headless.err;
    EXPECT_NE(windowed.err.find(std::string("printdialog-gtk: ") + c.message), std::string::npos) << windowed.err;
  }
}

}  // namespace
}  // namespace gtktest

// The profile window's OK when the write cannot be done as the user sees it:
// a relay request that never answers, answers too late or is refused keeps
// the window open with the user's edits and an alert, leaves no half-written
// file in the profile folder, and a second OK writes; on a USB printer,
// whose OK merges the window's lists with the printer profiles the window
// does not show, an addition the 500 slots could not keep is refused in
// words. The real service and relay run under a temporary root; a small
// script in the relay's place spoils one request on demand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "profile_window_fixture.h"

namespace integration {
namespace {

constexpr const char* kSaveFailed = "The profile list could not be saved.";
constexpr const char* kSaveFailedInfo =
    "Your changes are still in this window. Click OK to try again, or Cancel to discard them.";
constexpr const char* kListFull = "The profile list is full.";

constexpr const char* kUsbPrinter = "usb://Quorlin/TLQ770-1?serial=42";

// Stands in for the relay: forwards every request to the real one, except
// the ODD_NTH-th request of operation ODD_OP since the test armed it, which
// it spoils as ODD_ACT says:
//   hang    never forwarded and never answered (a stuck service)
//   late    carried out by the service, answered after the time limit
//   refuse  answered FALSE without being forwarded
// An "exec sleep" is the process the dialog kills at its time limit.
constexpr const char* kWrapperBody = R"SH(
if [ -n "$ODD_OP" ] && [ "$1" = "$ODD_OP" ]; then
  n=$(( $(cat "$ODD_COUNT" 2>/dev/null || echo 0) + 1 ))
  echo "$n" > "$ODD_COUNT"
  if [ "$n" = "$ODD_NTH" ]; then
    case "$ODD_ACT" in
      hang) exec sleep 60 ;;
      late) "$relay" "$@" > /dev/null; exec sleep 60 ;;
      refuse) echo "$1=FALSE"; exit 0 ;;
    esac
  fi
fi
exec "$relay" "$@"
)SH";

// The dialog's limit for one relay request, shortened so that a request
// past it costs seconds, not the 20 s of a real dialog.
constexpr const char* kTimeLimitMs = "3000";

const char* const kRename = "writeDataToPlistFileRename_XPC";
const char* const kPiece = "writeDataToPlistFile_XPC";

class ProfileWindowSaveTest : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string helper = pdk::systemPath(pdk::kHelperProgram);
    std::filesystem::remove(helper);
    writeFile(helper, "#!/bin/sh\nrelay='" + binaryPath("TLQ770-1Helper") + "'\n" + kWrapperBody);
    ASSERT_EQ(::chmod(helper.c_str(), 0755), 0);
    setenv("TLQ770_HELPER_TIME_LIMIT_MS", kTimeLimitMs, 1);
    setenv("ODD_COUNT", (root_.path() + "/odd-count").c_str(), 1);
  }
  void TearDown() override {
    disarm();
    unsetenv("TLQ770_HELPER_TIME_LIMIT_MS");
    unsetenv("ODD_COUNT");
    ProfileWindowTest::TearDown();
  }

  // Spoil the `nth` request of `operation` from now on, as `act` says.
  void arm(const std::string& operation, int nth, const std::string& act) {
    std::filesystem::remove(root_.path() + "/odd-count");
    setenv("ODD_OP", operation.c_str(), 1);
    setenv("ODD_NTH", std::to_string(nth).c_str(), 1);
    setenv("ODD_ACT", act.c_str(), 1);
  }
  void disarm() {
    unsetenv("ODD_OP");
    unsetenv("ODD_NTH");
    unsetenv("ODD_ACT");
  }

  // The names in the profile folder.
  std::set<std::string> folder() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root_.profileFolder()))
      names.insert(e.path().filename());
    return names;
  }

  // The alert of a failed write was shown, once, and the window is still
  // open with OK ready for another try.
  void expectSaveFailedAlert(const std::string& what) {
    ASSERT_EQ(alerts_.size(), 1u) << what;
    EXPECT_EQ(alerts_[0].first, kSaveFailed) << what;
    EXPECT_EQ(alerts_[0].second, kSaveFailedInfo) << what;
    EXPECT_TRUE(window().isVisible()) << what;
    EXPECT_TRUE(windowButton("_windowOK")->isEnabled()) << what;
  }

  // `hidden` printer profiles H0.ICC... that a walk over another connection
  // found and left out of the menus (InMenu 2), which a USB printer's window
  // does not show, followed by registered profiles it shows.
  static std::vector<ProfileEntry> usbList(int hidden, std::initializer_list<const char*> shown) {
    std::vector<ProfileEntry> list;
    for (int i = 0; i < hidden; ++i)
      list.push_back(entry(("H" + std::to_string(i) + ".ICC").c_str(), "walked", 4, 2, i + 1));
    for (const char* name : shown) list.push_back(entry(name, "mine", 4, 6, 500));
    return list;
  }
};

TEST_F(ProfileWindowSaveTest, AFailedWriteKeepsTheWindowAndItsEditsAndLeavesNoTemporary) {
  struct Case {
    const char* what;
    const char* operation;
    int nth;
    const char* act;
    bool listWrittenAnyway;  // the service did the rename; only its answer was lost
  } cases[] = {
      {"the rename never answered", kRename, 1, "hang", false},
      {"the rename answered late", kRename, 1, "late", true},
      {"the rename refused", kRename, 1, "refuse", false},
      {"the second piece never answered", kPiece, 2, "hang", false},
      {"the third piece answered late", kPiece, 3, "late", false},
      {"the fourth piece refused", kPiece, 4, "refuse", false},
      {"the writability test never answered", "znPListIsAdminProfile_XPC", 1, "hang", false},
      // Unanswered, the removal of a leftover could still happen under the
      // new pieces: nothing is sent after it.
      {"the leftover removal never answered", "znPListRemove_XPC", 1, "hang", false},
  };
  openPanel();
  for (const Case& c : cases) {
    writeList({entry("A.icc", "a", 4, 6), entry("B.icc", "b", 4, 3)});
    const std::string before = readFile(listPath_);
    const std::set<std::string> names = folder();
    alerts_.clear();
    runWindow({[&] {
                 toggleInMenu(1);
                 add("NEW.ICC", "new");
                 arm(c.operation, c.nth, c.act);
                 click(windowButton("_windowOK"));
               },
               [&] {
                 expectSaveFailedAlert(c.what);
                 EXPECT_EQ(fileNames(), (std::vector<std::string>{"A.icc", "B.icc", "NEW.ICC"})) << c.what;
                 EXPECT_EQ(pc().workingList(RGB).entry[1].InMenu, 1) << c.what;
                 if (!c.listWrittenAnyway) {
                   EXPECT_EQ(readFile(listPath_), before) << c.what;
                 }
                 // Nothing half-written: the folder holds what it held.
                 EXPECT_EQ(folder(), names) << c.what;
                 disarm();
                 click(windowButton("_windowOK"));
               }});
    EXPECT_EQ(alerts_.size(), 1u) << c.what;  // the second OK wrote
    auto rgb = readWithPlistlib(listPath_)["RGB"];
    ASSERT_EQ(rgb.iNum, 3) << c.what;
    EXPECT_EQ(rgb.slots[1].inMenu, 1) << c.what;
    EXPECT_EQ(rgb.slots[2].file, "NEW.ICC") << c.what;
    EXPECT_EQ(folder(), names) << c.what;
  }
}

TEST_F(ProfileWindowSaveTest, AUsbPrinterKeepsItsDeletionsAcrossAFailedOK) {
  writeList({entry("WALK.icc", "hidden", 4, 2), entry("SHOWN.icc", "shown", 4, 4), entry("MINE.icc", "mine", 4, 6)});
  const std::string before = readFile(listPath_);
  openPanel(kUsbPrinter);
  runWindow({[&] {
               table().clickRow(0);  // SHOWN
               click(pc()._deleteButton);
               add("NEW.ICC", "new");
               arm(kPiece, 1, "hang");
               click(windowButton("_windowOK"));
             },
             [&] {
               expectSaveFailedAlert("usb");
               EXPECT_EQ(readFile(listPath_), before);
               EXPECT_EQ(pc().deletedList(RGB).iNum, 1);
               disarm();
               click(windowButton("_windowOK"));
             }});
  // The merge of the second OK still knows SHOWN was deleted.
  auto rgb = readWithPlistlib(listPath_)["RGB"];
  ASSERT_EQ(rgb.iNum, 3);
  EXPECT_EQ(rgb.slots[0].file, "WALK.icc");
  EXPECT_EQ(rgb.slots[1].file, "MINE.icc");
  EXPECT_EQ(rgb.slots[2].file, "NEW.ICC");
}

TEST_F(ProfileWindowSaveTest, AFullUsbListRefusesAnAdditionTheMergeCouldNotKeep) {
  // 497 printer profiles the window does not show and 3 it shows: 500.
  writeList(usbList(497, {"M1.ICC", "M2.ICC", "M3.ICC"}));
  const std::string before = readFile(listPath_);
  openPanel(kUsbPrinter);
  runWindow({[&] {
    ASSERT_EQ(table().numberOfRows(), 3);
    add("ADDED.ICC", "added");
    // Refused in words; the edit stays open as with any refused addition.
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].first, kListFull);
    EXPECT_EQ(pc().editMode(), colorpane::kEditAdding);
    EXPECT_EQ(pc().workingList(RGB).iNum, 3);
    click(pc()._localCancel);
    // A profile of the same file name and location as a hidden one takes its
    // place in the merge: nothing is dropped, so it is accepted.
    add("H7.ICC", "mine now");
    EXPECT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(table().numberOfRows(), 4);
    // Room made by a deletion takes the addition.
    table().clickRow(0);
    click(pc()._deleteButton);
    add("ADDED.ICC", "added");
    EXPECT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"M2.ICC", "M3.ICC", "H7.ICC", "ADDED.ICC"}));
    EXPECT_EQ(readFile(listPath_), before);
    click(windowButton("_windowOK"));
  }});
  // What the window accepted is what the file holds, after the 496 hidden
  // profiles the merge kept.
  auto file = readWithPlistlib(listPath_)["RGB"];
  ASSERT_EQ(file.iNum, 500);
  EXPECT_EQ(file.slots[7].file, "H8.ICC");
  EXPECT_EQ(file.slots[495].file, "H496.ICC");
  EXPECT_EQ(file.slots[496].file, "M2.ICC");
  EXPECT_EQ(file.slots[498].file, "H7.ICC");
  EXPECT_EQ(file.slots[498].inMenu, 6);
  EXPECT_EQ(file.slots[499].file, "ADDED.ICC");
}

TEST_F(ProfileWindowSaveTest, PrinterProfilesFoundWhileTheWindowWasOpenStopTheOKInWords) {
  writeList(usbList(490, {"M1.ICC", "M2.ICC", "M3.ICC"}));
  openPanel(kUsbPrinter);
  runWindow({[&] {
    for (int i = 1; i <= 5; ++i) add("A" + std::to_string(i) + ".ICC", "added");
    EXPECT_TRUE(alerts_.empty());
    // Meanwhile a walk over another connection found five more profiles.
    writeList(usbList(495, {"M1.ICC", "M2.ICC", "M3.ICC"}));
    const std::string before = readFile(listPath_);
    click(windowButton("_windowOK"));
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0].first, kListFull);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(readFile(listPath_), before);
    // 495 + 8 edited: three deletions make room.
    for (int i = 0; i < 3; ++i) {
      table().clickRow(0);
      click(pc()._deleteButton);
    }
    click(windowButton("_windowOK"));
  }});
  auto file = readWithPlistlib(listPath_)["RGB"];
  ASSERT_EQ(file.iNum, 500);
  EXPECT_EQ(file.slots[494].file, "H494.ICC");
  EXPECT_EQ(file.slots[495].file, "A1.ICC");
  EXPECT_EQ(file.slots[499].file, "A5.ICC");
}

// Both cases as a user of printdialog meets them: the alert, the window
// still open for another OK, and a full list's refusal.
TEST_F(ProfileWindowSaveTest, PrintDialogShowsBothAlerts) {
  writeList(usbList(499, {"M1.ICC"}));
  arm(kRename, 1, "hang");
  const char* actions[] = {
      "select color.menu_QuickColor 3", "click color.button_AdvanceColorOptions", "click color.button_ManageProfile",
      // Refused: the list is full.
      "click color._addButton", "type color._fileNameEdit FULL.ICC", "click color._localOK", "click color._localCancel",
      // A deletion makes room.
      "row color._profileTableView 0", "click color._deleteButton", "click color._addButton",
      "type color._fileNameEdit NEW.ICC", "click color._localOK",
      // The first rename never answers; the second OK writes.
      "click color._windowOK", "state", "click color._windowOK"};
  std::vector<std::string> args = {"--ppd", panetest::mainPPD(), "--printer-id", "Office", "--device-uri", kUsbPrinter};
  for (const char* action : actions) args.insert(args.end(), {"--do", action});
  args.push_back("--state");
  pdk::TaskResult run = pdk::runTask(binaryPath("printdialog"), args);
  ASSERT_EQ(run.exitStatus, 0) << run.output;

  std::istringstream lines(run.output);
  std::string during, last;
  std::getline(lines, during);
  std::getline(lines, last, '\0');
  const nlohmann::json afterFirstOK = nlohmann::json::parse(during)["color"];
  const nlohmann::json atEnd = nlohmann::json::parse(last)["color"];
  EXPECT_TRUE(afterFirstOK["_profileManagementWindow"]["open"].get<bool>());
  const nlohmann::json& alerts = atEnd["alerts"];
  ASSERT_EQ(alerts.size(), 2u) << alerts.dump();
  EXPECT_EQ(alerts[0]["message"], kListFull);
  EXPECT_EQ(alerts[1]["message"], kSaveFailed);
  EXPECT_EQ(alerts[1]["informative"], kSaveFailedInfo);
  EXPECT_FALSE(atEnd["_profileManagementWindow"]["open"].get<bool>());

  auto file = readWithPlistlib(listPath_)["RGB"];
  ASSERT_EQ(file.iNum, 500);
  EXPECT_EQ(file.slots[499].file, "NEW.ICC");
  EXPECT_FALSE(fileExists(listPath_ + ".dummy"));
}

}  // namespace
}  // namespace integration

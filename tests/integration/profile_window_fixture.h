// The fixture of the profile window tests: a temporary root with the real
// service and relay, the colour panel of a printer, the user's list written
// as the service writes it, and the user's acts in the window's modal
// session. What the window wrote is read back with Python's plistlib.
#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "colorpane/pde_plugin_interface.h"
#include "pane_fixture.h"
#include "pdk/plist.h"
#include "pdk/system_root.h"
#include "profiles/profile_list.h"
#include "profiles/profile_list_cache.h"
#include "test_support.h"

namespace integration {

using colorpane::ProfileControl;
using profiles::ProfileEntry;
using profiles::ProfileList;

inline constexpr int RGB = profiles::kListClassRGB;
inline constexpr int SIM = profiles::kListClassSIM;
inline constexpr int DST = profiles::kListClassDST;

inline ProfileEntry entry(const char* file, const char* name, int32_t location, int32_t inMenu, int32_t index = 1) {
  ProfileEntry e{};
  e.IndexOnDevice = index;
  e.InMenu = inMenu;
  e.ProfileClass = 1;
  profiles::setFieldText(e.FileName, file);
  profiles::setFieldText(e.ProfileName, name);
  e.Location = location;
  return e;
}

// One used (or named) slot of a list as plistlib reads the written file.
struct FileSlot {
  int index, inMenu, profileClass, location;
  std::string file, name;
};
struct FileList {
  int iNum = -1;
  std::map<int, FileSlot> slots;  // by slot number
};

// The lists of the file at `path` as Python's plistlib reads them: per class
// the count and every slot that is used or still holds a name.
std::map<std::string, FileList> readWithPlistlib(const std::string& path);

class ProfileWindowTest : public ::testing::Test {
 protected:
  ProfileWindowTest() : service_(root_, root_.path() + "/run/helper.sock") {}

  void SetUp() override {
    ASSERT_TRUE(service_.ready());
    setenv("TLQ770_ROOT", root_.path().c_str(), 1);
    setenv("TLQ770_HELPER_SOCKET", service_.socketPath().c_str(), 1);
    // The relay and the file-exists icon where the pane looks for them.
    const std::string helper = pdk::systemPath(pdk::kHelperProgram);
    std::filesystem::create_directories(std::filesystem::path(helper).parent_path());
    std::filesystem::create_symlink(binaryPath("TLQ770-1Helper"), helper);
    iconPath_ = pdk::systemPath(colorpane::kFileExistIconPath);
    std::filesystem::create_directories(std::filesystem::path(iconPath_).parent_path());
    std::filesystem::copy_file(panetest::sourcePath("resources/colorpane/fileExistTLQ770-1.icns"), iconPath_);
    colorpane::pluginBundle = panetest::paneBundle();
    ASSERT_TRUE(colorpane::pluginBundle) << "the colorpane bundle is not built";
    listPath_ = root_.listPath(getpwuid(getuid())->pw_name);
  }
  void TearDown() override {
    pdk::Application::shared().setFrontEnd({});
    if (panel_) panel_->terminate();
    unsetenv("TLQ770_ROOT");
    unsetenv("TLQ770_HELPER_SOCKET");
  }

  // Write the user's list as the service would have written it.
  void writeList(const std::vector<ProfileEntry>& rgb, const std::vector<ProfileEntry>& sim = {},
                 const std::vector<ProfileEntry>& dst = {}) {
    pdk::Value file = pdk::Value::dictionary();
    const char* keys[] = {"RGB", "SIM", "DST"};
    const std::vector<ProfileEntry>* sources[] = {&rgb, &sim, &dst};
    for (int cls = 0; cls < 3; ++cls) {
      auto list = std::make_unique<ProfileList>();
      for (const ProfileEntry& e : *sources[cls]) list->entry[list->iNum++] = e;
      file.set(keys[cls], profiles::CreatePropsDictionary(cls, list.get(), nullptr).get(keys[cls]));
    }
    file.set("PlistVersion", pdk::Value(1));
    ASSERT_TRUE(pdk::writePlistFile(listPath_, file));
    profiles::dropProfileListCache();
  }

  // The colour panel of a printer on `uri`, loaded and restored as a dialog does.
  void openPanel(const std::string& uri = "") {
    host_ = std::make_shared<panetest::TestHost>(panetest::mainPPD());
    host_->session.currentPrinter->deviceURI = uri;
    panel_ = std::make_shared<colorpane::PDEPlugInInterface>();
    panel_->initWithCallback(host_);
    std::string ignored;
    panel_->restoreValuesAndReturnError(&ignored);
    ASSERT_TRUE(panel_->profileControl);
  }

  // The user clicks the profile button; `steps` are the user's events in the
  // window's modal session, which ends with a close box when they run out.
  void runWindow(std::vector<std::function<void()>> steps) {
    std::deque<std::function<void()>> events(steps.begin(), steps.end());
    pdk::FrontEnd frontEnd;
    frontEnd.runNextEvent = [&events] {
      if (events.empty()) return false;
      std::function<void()> event = std::move(events.front());
      events.pop_front();
      event();
      return true;
    };
    frontEnd.presentOpenPanel = [this](const pdk::OpenPanel& panel) {
      openPanelFolders_.push_back(panel.directory);
      return browseAnswer_;
    };
    frontEnd.presentAlert = [this](const pdk::Alert& alert) {
      alerts_.push_back({alert.messageText(), alert.informativeText()});
      return 0;
    };
    pdk::Application::shared().setFrontEnd(frontEnd);
    pdk::Button& manage = *panel_->onAdvancedView->button_ManageProfile;
    ASSERT_TRUE(manage.isEnabled());
    manage.sendAction();
    pdk::Application::shared().setFrontEnd({});
    EXPECT_FALSE(window().isVisible());
  }

  ProfileControl& pc() { return *panel_->profileControl; }
  // The window's own OK or Cancel, by the name scripts use.
  std::shared_ptr<pdk::Button> windowButton(const std::string& id) {
    for (const pdk::ViewRef& view : panel_->scriptableViews())
      if (view->identifier == id) return std::dynamic_pointer_cast<pdk::Button>(view);
    return nullptr;
  }
  pdk::Window& window() { return *pc()._profileManagementWindow; }
  pdk::TableView& table() { return *pc()._profileTableView; }

  // The user's acts in the window.
  void click(const std::shared_ptr<pdk::Button>& button) {
    ASSERT_TRUE(button && button->isEnabled()) << (button ? button->identifier : "no button");
    button->sendAction();
  }
  void type(const std::shared_ptr<colorpane::ZNTextField>& field, const std::string& text) {
    ASSERT_TRUE(field->beginEditing()) << field->identifier;
    for (char c : text) field->currentEditor()->insertText(std::string(1, c));
    field->endEditing();
  }
  void retype(const std::shared_ptr<colorpane::ZNTextField>& field, const std::string& text) {
    ASSERT_TRUE(field->beginEditing()) << field->identifier;
    field->currentEditor()->selectAll();
    field->currentEditor()->deleteBackward();
    field->endEditing();
    type(field, text);
  }
  void chooseList(int listClass) {
    ASSERT_TRUE(pc()._profileMenu->isEnabled());
    pc()._profileMenu->selectItemAtIndex(listClass);
    pc()._profileMenu->sendAction();
  }
  void toggleInMenu(int row) { ASSERT_TRUE(table().clickCheckBox(table().tableColumnWithIdentifier("inmenu"), row)); }
  // Select `row`, edit it, put `text` into `field` and accept.
  void editRow(int row, const std::shared_ptr<colorpane::ZNTextField>& field, const std::string& text) {
    table().clickRow(row);
    click(pc()._editButton);
    retype(field, text);
    click(pc()._localOK);
  }
  // Add a profile at the disk as the user does.
  void add(const std::string& file, const std::string& name) {
    click(pc()._addButton);
    type(pc()._fileNameEdit, file);
    type(pc()._profileNameEdit, name);
    click(pc()._localOK);
  }

  // What the table shows in `column` at `row`.
  std::string cellText(const char* column, int row) {
    return table().preparedCell(table().tableColumnWithIdentifier(column), row)->objectValue().asString();
  }
  std::string iconAt(int row) {
    pdk::Cell* cell = table().preparedCell(table().tableColumnWithIdentifier("icon"), row);
    return cell && cell->image() ? cell->image()->path() : "";
  }
  std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (int r = 0; r < table().numberOfRows(); ++r) names.push_back(cellText("filename", r));
    return names;
  }

  TempRoot root_;
  HelperService service_;
  std::string listPath_, iconPath_;
  std::shared_ptr<panetest::TestHost> host_;
  std::shared_ptr<colorpane::PDEPlugInInterface> panel_;
  std::optional<std::string> browseAnswer_;
  std::vector<std::string> openPanelFolders_;
  // Message and informative text of every alert shown, in order.
  std::vector<std::pair<std::string, std::string>> alerts_;
};

}  // namespace integration

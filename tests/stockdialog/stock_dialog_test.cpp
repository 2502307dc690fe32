// GTK's own print dialog for a queue with our PPD, on a private cupsd, in
// English and in German: the basic colour options on its Color tab, the
// advanced colour options and the security options in groups of their own
// on its Advanced tab, named by the PPD's group texts, each option with the
// PPD's texts and choice keywords; no option of ours anywhere else. Runs
// under xvfb-run; the language is set per run.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <locale.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cups_server.h"
#include "pdk/task.h"
#include "test_support.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using nlohmann::json;

const std::string kProgram = std::string(TLQ_BINARY_DIR) + "/tests/stock-print-dialog";
const std::string kPPD = std::string(TLQ_SOURCE_DIR) + "/resources/TLQ770-1.ppd";
constexpr const char* kQueue = "tlq";

// One option as the PPD gives it, in the language of a run.
struct PPDOption {
  std::string keyword, text;
  bool boolean = false;
  std::vector<std::pair<std::string, std::string>> choices;  // keyword as libcups has it, text
};

// One group of the PPD, in the language of a run.
struct PPDGroup {
  std::string name, text;
  std::vector<PPDOption> options;
};

// The "*LL.KEYWORD SPEC/TEXT:" lines of the PPD for language `language`,
// by keyword ("Translation" for options and groups) and spec. Read from
// the file: libcups keeps only the translations of the process's own
// language when it opens a PPD.
std::map<std::pair<std::string, std::string>, std::string> ppdTranslations(const std::string& language) {
  std::map<std::pair<std::string, std::string>, std::string> out;
  const std::regex line("^\\*" + language + "\\.(\\S+) ([^/:]+)/([^:]*):");
  std::istringstream text(integration::readFile(kPPD));
  std::smatch match;
  for (std::string l; std::getline(text, l);)
    if (std::regex_search(l, match, line)) out[{match[1], match[2]}] = match[3];
  return out;
}

// The PPD's groups with their texts in `language` ("" for the file's own
// English, else the language of its "*LL.Translation" texts).
std::vector<PPDGroup> ppdGroups(const std::string& language) {
  std::vector<PPDGroup> groups;
  ppd_file_t* ppd = ppdOpenFile(kPPD.c_str());
  if (!ppd) return groups;
  const auto translations = language.empty() ? decltype(ppdTranslations("")){} : ppdTranslations(language);
  auto translated = [&](const std::string& keyword, const std::string& spec, const char* english) {
    auto it = translations.find({keyword, spec});
    return it == translations.end() ? std::string(english) : it->second;
  };
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    PPDGroup out{group.name, translated("Translation", group.name, group.text), {}};
    for (int o = 0; o < group.num_options; ++o) {
      const ppd_option_t& option = group.options[o];
      PPDOption entry{option.keyword, translated("Translation", option.keyword, option.text),
                      option.ui == PPD_UI_BOOLEAN, {}};
      for (int c = 0; c < option.num_choices; ++c) {
        // libcups names the choice "Custom" "_Custom"; its translation keeps
        // the file's name.
        std::string spec = option.choices[c].choice;
        if (spec.rfind("_Custom", 0) == 0) spec.erase(0, 1);
        entry.choices.emplace_back(option.choices[c].choice,
                                   translated(option.keyword, spec, option.choices[c].text));
      }
      out.options.push_back(entry);
    }
    groups.push_back(out);
  }
  ppdClose(ppd);
  return groups;
}

const PPDGroup* findGroup(const std::vector<PPDGroup>& groups, const std::string& name) {
  for (const PPDGroup& group : groups)
    if (group.name == name) return &group;
  return nullptr;
}

const json* findPage(const json& layout, const std::string& name) {
  for (const json& page : layout["pages"])
    if (page["page"] == name) return &page;
  return nullptr;
}

// A label as GTK shows it, without the colon it puts after a menu's name.
std::string withoutColon(std::string label) {
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

// The dialog's options of `dialogOptions` are exactly the PPD's `expected`
// ones, in order, with their texts and choices; any further options must be
// none of the PPD's (GTK's own, such as its colour profile line).
void expectOptions(const json& dialogOptions, const std::vector<PPDOption>& expected,
                   const std::set<std::string>& ppdTexts, const std::string& where) {
  ASSERT_GE(dialogOptions.size(), expected.size()) << where << ": " << dialogOptions.dump();
  for (size_t i = 0; i < expected.size(); ++i) {
    const json& shown = dialogOptions[i];
    const PPDOption& option = expected[i];
    const std::string at = where + " " + option.keyword;
    EXPECT_EQ(withoutColon(shown["label"]), option.text) << at;
    EXPECT_EQ(shown["kind"], option.boolean ? "check" : "menu") << at;
    if (option.boolean) continue;
    std::vector<std::pair<std::string, std::string>> items;
    for (const json& item : shown["items"]) items.emplace_back(item["value"], item["text"]);
    EXPECT_EQ(items, option.choices) << at;
  }
  for (size_t i = expected.size(); i < dialogOptions.size(); ++i)
    EXPECT_FALSE(ppdTexts.count(withoutColon(dialogOptions[i]["label"])))
        << where << ": " << dialogOptions[i]["label"] << " is not in its place";
}

// The language of one run of the dialog: LANG, GTK's names of its Color
// and Advanced tabs, and the PPD's texts ("" is the file's English).
struct Language {
  const char* lang;
  const char* colorTab;
  const char* advancedTab;
  const char* ppdLanguage;
};
constexpr Language kEnglish{"C.UTF-8", "Color", "Advanced", ""};
constexpr Language kGerman{"de_DE.UTF-8", "Farbe", "Erweitert", "de"};

struct DialogRun {
  int status = -1;
  bool timedOut = false;
  std::string out, err;
  json layout;
};

class StockDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new integration::CupsServer();
    if (server_->ready()) queueAdded_ = server_->addQueue(kQueue, kPPD, "file:///dev/null", true, &queueOutput_);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    if (!integration::haveCupsd()) GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(server_->ready()) << "the private cupsd did not start";
    ASSERT_TRUE(queueAdded_) << queueOutput_;
    char folder[] = "/tmp/stock-dialog-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    scratch_ = folder;
  }
  void TearDown() override {
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  // The program with `args` under LANG=`lang` alone, talking to the
  // private server.
  DialogRun run(const char* lang, std::vector<std::string> args) {
    const std::string errFile = scratch_ + "/stderr";
    std::vector<std::string> argv = {"-u", "LANGUAGE", "-u", "LC_ALL", "-u", "LC_MESSAGES", std::string("LANG=") + lang,
                                     "STOCK_DIALOG_ERR=" + errFile};
    for (const auto& [key, value] : server_->clientEnvironment()) argv.push_back(key + "=" + value);
    argv.insert(argv.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$STOCK_DIALOG_ERR\"", kProgram});
    argv.insert(argv.end(), args.begin(), args.end());
    pdk::TaskResult r = pdk::runTask("/usr/bin/env", argv, std::chrono::seconds(90));
    DialogRun result;
    result.status = r.exitStatus;
    result.timedOut = r.timedOut;
    result.out = r.output;
    result.err = integration::readFile(errFile);
    result.layout = json::parse(r.output, nullptr, false);
    return result;
  }

  // Where a dialog in `language` puts the PPD's groups.
  void expectLayout(const Language& language) {
    DialogRun r = run(language.lang, {"--printer", kQueue, "--page", "color", "--layout"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.layout.is_object()) << r.out;
    const std::vector<PPDGroup> groups = ppdGroups(language.ppdLanguage);
    const PPDGroup* color = findGroup(groups, "ColorPage");
    const PPDGroup* advanced = findGroup(groups, "AdvancedColorOptions");
    const PPDGroup* security = findGroup(groups, "Security");
    ASSERT_TRUE(color && advanced && security);
    std::set<std::string> ours;  // every option text of these three groups
    for (const PPDGroup* group : {color, advanced, security})
      for (const PPDOption& option : group->options) ours.insert(option.text);

    // The basic colour options: the Color tab's one grid, no title.
    const json* colorPage = findPage(r.layout, "color");
    ASSERT_TRUE(colorPage);
    EXPECT_EQ((*colorPage)["tab"], language.colorTab);
    EXPECT_EQ((*colorPage)["shown"], true);
    ASSERT_EQ((*colorPage)["groups"].size(), 1u) << colorPage->dump();
    expectOptions((*colorPage)["groups"][0]["options"], color->options, ours, "Color tab");

    // The advanced colour options and the security options: a group each
    // on the Advanced tab, titled with the PPD's group texts, nothing else.
    const json* advancedPage = findPage(r.layout, "advanced");
    ASSERT_TRUE(advancedPage);
    EXPECT_EQ((*advancedPage)["tab"], language.advancedTab);
    const json& frames = (*advancedPage)["groups"];
    ASSERT_EQ(frames.size(), 2u) << frames.dump();
    EXPECT_EQ(frames[0]["title"], advanced->text);
    EXPECT_EQ(frames[1]["title"], security->text);
    EXPECT_EQ(frames[0]["options"].size(), advanced->options.size());
    EXPECT_EQ(frames[1]["options"].size(), security->options.size());
    expectOptions(frames[0]["options"], advanced->options, ours, "Advanced tab, first group");
    expectOptions(frames[1]["options"], security->options, ours, "Advanced tab, second group");

    // Nothing of ours on any other tab; the tabs GTK keeps for other
    // groups it knows stay hidden.
    for (const json& page : r.layout["pages"]) {
      if (page["page"] == "color" || page["page"] == "advanced") continue;
      for (const json& group : page["groups"])
        for (const json& option : group["options"])
          EXPECT_FALSE(ours.count(withoutColon(option["label"]))) << option["label"] << " on " << page["page"];
      if (page["page"] == "image-quality" || page["page"] == "finishing") {
        EXPECT_EQ(page["shown"], false) << page["page"];
      }
    }
  }

  static integration::CupsServer* server_;
  static bool queueAdded_;
  static std::string queueOutput_;
  std::string scratch_;
};

integration::CupsServer* StockDialog::server_ = nullptr;
bool StockDialog::queueAdded_ = false;
std::string StockDialog::queueOutput_;

bool haveGermanLocale() {
  locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german) ::freelocale(german);
  return german != static_cast<locale_t>(0);
}

TEST_F(StockDialog, EnglishGroupsLandOnTheColorAndAdvancedTabs) { expectLayout(kEnglish); }

TEST_F(StockDialog, GermanGroupsLandOnTheColorAndAdvancedTabs) {
  if (!haveGermanLocale())
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it): GTK would stay English";
  expectLayout(kGerman);
}

TEST_F(StockDialog, TakesThePictureOfTheTabAskedFor) {
  const std::string png = scratch_ + "/color.png";
  DialogRun r = run(kEnglish.lang, {"--printer", kQueue, "--page", "color", "--size", "640x480", "--screenshot", png});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = integration::readFile(png);
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto bigEndian = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // GTK may make the dialog larger than asked, never smaller.
  EXPECT_GE(bigEndian(16), 640u);
  EXPECT_GE(bigEndian(20), 480u);
}

TEST_F(StockDialog, BadRequestsEndWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--printer", "nosuch", "--wait", "3"}, 1, "did not list printer 'nosuch' within 3 s"},
      {{"--printer", kQueue, "--page", "finishing"}, 1, "shows no finishing tab"},
      {{"--printer", kQueue, "--page", "colour"}, 2, "unknown page: colour"},
      {{"--page", "color"}, 2, "--printer is required"},
      {{"--printer", kQueue, "--size", "10x10"}, 2, "--size takes WIDTHxHEIGHT"},
      {{"--printer", kQueue, "--wait", "0"}, 2, "--wait takes 1 to 600 seconds"},
  };
  for (const Case& c : cases) {
    DialogRun r = run(kEnglish.lang, c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace

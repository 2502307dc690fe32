// The job's PPD choices against the PPD's constraints: which pairs conflict,
// in the PPD's texts, each pair once, and the PPD's marks left as the
// panes had them.
#include "ppd_conflicts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The bundled PPD, found from the source tree, whose constraints and option texts every case in
// this file relies on.
const std::string kPPD = std::string(TLQ_SOURCE_DIR) + "/resources/TLQ770-1.ppd";

// Each entry becomes a string value under its name; a std::map holds no duplicate names, so each
// key is set exactly once.
pdk::Value settingsWith(const std::map<std::string, std::string>& entries) {
  pdk::Value settings = pdk::Value::dictionary();
  for (const auto& [name, value] : entries) settings.set(name, pdk::Value(value));
  return settings;
}

// Every option's marked choice and conflict flag.
std::map<std::string, std::string> marks(ppd_file_t* ppd) {
  // Maps every option in every group to its marked choice keyword, or "-" when none is marked,
  // with " !" added when the option's conflicted flag is set; for example an option marked True
  // and flagged comes out as "True !".
  std::map<std::string, std::string> out;
  for (int i = 0; i < ppd->num_groups; ++i)
    for (int j = 0; j < ppd->groups[i].num_options; ++j) {
      ppd_option_t& option = ppd->groups[i].options[j];
      ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword);
      out[option.keyword] = std::string(marked ? marked->choice : "-") + (option.conflicted ? " !" : "");
    }
  return out;
}

TEST(JobConflicts, PairsInThePPDsTextsEachOnce) {
  struct Case {
    const char* story;
    std::map<std::string, std::string> settings;
    std::vector<PPDConflict> conflicts;
  } cases[] = {
      {"economy and glossy mode, a constraint written both ways",
       {{"ZNEconoMode", "True"}, {"ZNGlossyMode", "True"}},
       {{"Economy Mode (On)", "Glossy Mode (On)"}}},
      {"economy mode alone", {{"ZNEconoMode", "True"}}, {}},
      {"two pairs at once",
       {{"ZNEconoMode", "True"}, {"ZNGlossyMode", "True"}, {"PrintModeTLQ770", "Secure"},
        {"ZNSectionManagementTLQ770", "True"}},
       {{"Economy Mode (On)", "Glossy Mode (On)"}, {"Print Mode (Secure Print)", "Section Management (On)"}}},
      {"entries that are no PPD choices", {{"ZNEconoMode", "Maybe"}, {"Note", "True"}, {"ZNGlossyMode", "True"}}, {}},
  };
  ppd_file_t* ppd = ppdOpenFile(kPPD.c_str());
  ASSERT_NE(ppd, nullptr);
  // The defaults are marked once, before the loop, so every case starts from the same marks; the
  // check at the end of each case keeps one case's marks from leaking into the next.
  ppdMarkDefaults(ppd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    const std::map<std::string, std::string> before = marks(ppd);
    std::vector<PPDConflict> found = jobConflicts(ppd, settingsWith(c.settings));
    // The size is checked first so the search below also rules out extra pairs; since a pair may
    // be reported in either order, each expected pair is accepted as written or swapped.
    ASSERT_EQ(found.size(), c.conflicts.size());
    for (const PPDConflict& expected : c.conflicts) {
      bool either = std::find(found.begin(), found.end(), expected) != found.end() ||
                    std::find(found.begin(), found.end(), PPDConflict{expected.second, expected.first}) != found.end();
      EXPECT_TRUE(either) << expected.first << " / " << expected.second;
    }
    // The panes share the record: it is left as it was.
    EXPECT_EQ(marks(ppd), before);
  }
  ppdClose(ppd);
}

TEST(JobConflicts, TheAlertNamesEveryConflict) {
  // The second pair has an empty second text, which takes the single-setting wording checked below
  // rather than the "exclude each other" wording.
  const std::string details = conflictAlertDetails({{"EconoMode (On)", "Glossy Mode (On)"}, {"Tray 2 (Off)", ""}});
  EXPECT_NE(details.find("EconoMode (On) and Glossy Mode (On) exclude each other."), std::string::npos) << details;
  EXPECT_NE(details.find("Tray 2 (Off) conflicts with another setting."), std::string::npos) << details;
  EXPECT_FALSE(conflictAlertMessage().empty());
}

}  // namespace

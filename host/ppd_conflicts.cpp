#include "ppd_conflicts.h"

#include <strings.h>

#include <algorithm>
#include <map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include "cups_user_defaults.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The PPD's marks, to be put back once the check is done.
class SavedMarks {
 public:
  explicit SavedMarks(ppd_file_t* ppd) : ppd_(ppd) {
    for (ppd_option_t* option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd)) {
      ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
      marks_[option->keyword] = marked ? marked->choice : "";
    }
  }
  ~SavedMarks() {
    for (const auto& [keyword, choice] : marks_) {
      if (!choice.empty()) {
        ppdMarkOption(ppd_, keyword.c_str(), choice.c_str());
      } else if (ppd_choice_t* marked = ppdFindMarkedChoice(ppd_, keyword.c_str())) {
        // Nothing was marked before: take the job's mark off again.
        marked->marked = 0;
        cupsArrayRemove(ppd_->marked, marked);
      }
    }
    ppdConflicts(ppd_);  // the options' conflict flags as they were
  }
  SavedMarks(const SavedMarks&) = delete;
  SavedMarks& operator=(const SavedMarks&) = delete;

 private:
  ppd_file_t* ppd_;
  std::map<std::string, std::string> marks_;
};

// Whether the marked choice of `option` is `choice` of a constraint, as
// libcups matches them: an empty choice stands for any but None, Off and
// False.
bool markedAs(ppd_file_t* ppd, ppd_option_t* option, const char* choice) {
  ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
  if (!marked) return false;
  if (!choice || !*choice)
    return strcasecmp(marked->choice, "None") != 0 && strcasecmp(marked->choice, "Off") != 0 &&
           strcasecmp(marked->choice, "False") != 0;
  return strcasecmp(marked->choice, choice) == 0;
}

// "Option text (choice text)" of the marked choice.
std::string markedText(ppd_file_t* ppd, ppd_option_t* option) {
  ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
  return std::string(option->text) + " (" + (marked ? marked->text : "") + ")";
}

}  // namespace

std::vector<PPDConflict> jobConflicts(ppd_file_s* ppd, const pdk::Value& settings) {
  std::vector<PPDConflict> conflicts;
  if (!ppd) return conflicts;
  SavedMarks saved(ppd);
  for (const auto& [option, choice] : ppdChoicesInSettings(ppd, settings))
    ppdMarkOption(ppd, option.c_str(), choice.c_str());
  if (ppdConflicts(ppd) == 0) return conflicts;

  // Pairs from the PPD's constraints, each once whichever way it is written.
  std::vector<ppd_option_t*> paired;
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& constraint = ppd->consts[i];
    ppd_option_t* first = ppdFindOption(ppd, constraint.option1);
    ppd_option_t* second = ppdFindOption(ppd, constraint.option2);
    if (!first || !second || !first->conflicted || !second->conflicted || !markedAs(ppd, first, constraint.choice1) ||
        !markedAs(ppd, second, constraint.choice2))
      continue;
    PPDConflict conflict{markedText(ppd, first), markedText(ppd, second)};
    PPDConflict reversed{conflict.second, conflict.first};
    if (std::find(conflicts.begin(), conflicts.end(), conflict) == conflicts.end() &&
        std::find(conflicts.begin(), conflicts.end(), reversed) == conflicts.end())
      conflicts.push_back(conflict);
    paired.push_back(first);
    paired.push_back(second);
  }
  // Options libcups flags through constraints of other kinds.
  for (ppd_option_t* option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd))
    if (option->conflicted && std::find(paired.begin(), paired.end(), option) == paired.end())
      conflicts.push_back(PPDConflict{markedText(ppd, option), ""});
  return conflicts;
}

std::string conflictAlertMessage() { return "Some of the print settings cannot be used together."; }

std::string conflictAlertDetails(const std::vector<PPDConflict>& conflicts) {
  std::string text;
  for (const PPDConflict& conflict : conflicts)
    text += conflict.second.empty() ? conflict.first + " conflicts with another setting.\n"
                                    : conflict.first + " and " + conflict.second + " exclude each other.\n";
  return text + "Change one of them, then print again.";
}

// One update pass of the UI constraints over a panel's control data table.
#include "securitypane/framework/ui_constraints.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "securitypane/framework/debug_log.h"
#include "securitypane/framework/job_ticket.h"
#include "securitypane/framework/session_ppd.h"
#include "securitypane/framework/status.h"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

constexpr const char* kPageSize = "PageSize";

// The choices libcups counts as an option switched off (ASCII letter case
// ignored, as libcups compares them): a constraint without choice2
// excludes every other choice of its option.
bool isOffChoice(const std::string& key) {
  const char* k = key.c_str();
  return strcasecmp(k, "None") == 0 || strcasecmp(k, "Off") == 0 || strcasecmp(k, "False") == 0;
}

// One update pass. What the pass needs from the PPD and the table it reads
// once and then looks up for every constraint, so that a pass grows with
// the number of constraints and not with constraints times choices: the
// record of each option1, the control of each option2, and per control its
// option's choices by key and the first item that may still be enabled (a
// pass only disables, so that item never moves back).
class ConstraintPass {
 public:
  ConstraintPass(ppd_file_s* ppd, PDEControlDataTbl* table, UIConstraintsChoiceCache* cache,
                 ZNPDECoreSession* session)
      : ppd_(ppd), cache_(cache), session_(session) {
    if (!table) return;
    for (auto& record : table->records) {
      if (record.Kind != kControlKindStaticText && record.Key) controls_.emplace(record.Key, &record);
    }
  }

  // Apply `c` when option1 stands at choice1.
  void apply(const UIConstraintRecord& c) {
    const _PPDUIOption* option = option1(c.option1);
    if (!option) return;
    // An empty choice1 therefore triggers only for an empty current choice.
    if (currentChoice(*option, c.option1) != c.choice1) return;
    _DebugLog("Constraints [%s]:[%s] vs [%s]:[%s]", c.option1, c.choice1, c.option2, c.choice2);
    auto control = controls_.find(c.option2);
    if (control != controls_.end()) disable(control->second, c);
  }

  // Apply a triggered `c` to `record`, the control of its option2.
  void disable(PDEControlData* record, const UIConstraintRecord& c) {
    if (!record) return;
    if (record->Kind == kControlKindIcon) return;
    if (!isChoiceKind(record->Kind)) {
      _DebugLog("Undifined ControlType");
      PDEControlDataSetEnabled(record, false);
      return;
    }
    Target& target = targetOf(record);
    if (!c.choice2[0]) {
      _DebugLog("No choice2 (CST ALL)");
      PDEControlDataSetEnabled(record, false);
      switchOff(record, target);
      return;
    }
    if (target.option) {
      auto excluded = target.choiceIndex.find(c.choice2);
      if (excluded != target.choiceIndex.end()) {
        PDEControlDataItemSetEnabled(record, excluded->second + 1, false);
        leaveExcludedChoice(record, target, excluded->second, c.choice2);
      }
    }
    if (record->Kind == kControlKindCheckBox) PDEControlDataSetEnabled(record, false);
  }

  // Mark the final choice of every control the pass moved. Marking makes
  // libcups test every constraint of the PPD, so it happens once per
  // control and not once per move.
  void markMoved() {
    for (PDEControlData* record : moved_) PDECustomSetJobTicketWithArgument(record, session_);
  }

 private:
  struct Target {
    PPDUIOptionRef option;                                 // the control's option, or null
    std::unordered_map<std::string, int32_t> choiceIndex;  // each key's first choice
    int32_t offIndex = -1;                                 // the first switched-off choice
    int32_t firstEnabledCandidate = 1;                     // item number
  };

  // Option1's record; null (its constraints are skipped) when it cannot be read.
  const _PPDUIOption* option1(const char* keyword) {
    auto found = options1_.find(keyword);
    if (found == options1_.end()) found = options1_.emplace(keyword, CreatePPDUIOption(ppd_, keyword)).first;
    return found->second.get();
  }

  // Option1's current choice: the cache, the job ticket, the document's
  // paper for "PageSize", and last the PPD's mark or default. What the
  // ticket or the paper gave goes into the cache.
  std::string currentChoice(const _PPDUIOption& option, const char* keyword) {
    if (const std::string* cached = cache_->find(keyword)) return *cached;
    std::string value;
    std::optional<std::string> found;
    if (PDECustomGetJobTicketPPDDict(session_, keyword, &value) == kNoErr) {
      found = value;
    } else if (std::strcmp(keyword, kPageSize) == 0) {
      found = GetPaperNameByStandardTicketArgument(session_);
    }
    if (found) {
      cache_->insertFront(keyword, *found);
      return *found;
    }
    const std::string* marked = PPDUIOptionIndexToKey(&option, option.curIndex);
    return marked ? *marked : std::string();
  }

  Target& targetOf(PDEControlData* record) {
    auto found = targets_.find(record);
    if (found != targets_.end()) return found->second;
    Target& target = targets_[record];
    if (record->Key) target.option = CreatePPDUIOption(ppd_, record->Key);
    if (target.option) {
      const auto& choices = target.option->choices;
      for (size_t i = 0; i < choices.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        target.choiceIndex.emplace(choices[i].keyword, index);
        if (target.offIndex < 0 && isOffChoice(choices[i].keyword)) target.offIndex = index;
      }
    }
    return target;
  }

  // The choice the job ticket holds for the record's option, or none.
  std::optional<std::string> storedChoice(const PDEControlData* record) {
    std::string stored;
    if (PDECustomGetJobTicketPPDDict(session_, record->Key, &stored) != kNoErr) return std::nullopt;
    return stored;
  }

  // Move a pop-up or radio group to its first enabled item; with none, to
  // item 1, and disable it.
  void selectFirstEnabledItem(PDEControlData* record, Target& target) {
    const int32_t count = PDEControlDataItemGetCount(record);
    int32_t& item = target.firstEnabledCandidate;
    while (item <= count && !PDEControlDataItemIsEnabled(record, item)) ++item;
    if (item <= count) {
      PDEControlDataSetIntValue(record, item, false);
      return;
    }
    PDEControlDataSetIntValue(record, 1, false);
    PDEControlDataSetEnabled(record, false);
  }

  // Choice `index` (`choice2`) is excluded; move the record off it when the
  // job ticket holds it.
  void leaveExcludedChoice(PDEControlData* record, Target& target, int32_t index, const char* choice2) {
    if (storedChoice(record) != std::optional<std::string>(choice2)) return;
    if (record->Kind == kControlKindCheckBox) {
      // The box takes the state of the other choice.
      const int32_t excludedState = PPDUIOptionIndexToCheckBoxState(target.option.get(), index);
      PDEControlDataSetIntValue(record, excludedState == 0 ? 1 : 0, true);
    } else {
      selectFirstEnabledItem(record, target);
    }
    store(record);
  }

  // The whole option is excluded but for its switched-off choice: a
  // disabled control must not go on sending another choice, so it moves
  // there, as it leaves a single excluded choice.
  void switchOff(PDEControlData* record, const Target& target) {
    if (!target.option || target.offIndex < 0) return;
    const std::optional<std::string> stored = storedChoice(record);
    if (!stored || isOffChoice(*stored)) return;
    if (record->Kind == kControlKindCheckBox) {
      PDEControlDataSetIntValue(record, PPDUIOptionIndexToCheckBoxState(target.option.get(), target.offIndex), true);
    } else {
      PDEControlDataSetIntValue(record, target.offIndex, true);
    }
    store(record);
  }

  // Write the record's new choice into the per-printer settings, where the
  // rest of the pass reads it; the PPD gets it once, in markMoved.
  void store(PDEControlData* record) {
    PDECustomStoreJobTicketWithArgument(record, session_);
    if (std::find(moved_.begin(), moved_.end(), record) == moved_.end()) moved_.push_back(record);
  }

  ppd_file_s* ppd_;
  UIConstraintsChoiceCache* cache_;
  ZNPDECoreSession* session_;
  std::unordered_map<std::string, PDEControlData*> controls_;  // option2 -> its first control
  std::unordered_map<std::string, PPDUIOptionRef> options1_;
  std::unordered_map<const PDEControlData*, Target> targets_;
  std::vector<PDEControlData*> moved_;  // in the order of their first move
};

}  // namespace

const std::string* UIConstraintsChoiceCache::find(const std::string& keyword) const {
  auto found = newest_.find(keyword);
  return found == newest_.end() ? nullptr : &entries_[found->second].choice;
}

void UIConstraintsChoiceCache::insertFront(const std::string& keyword, const std::string& choice) {
  newest_[keyword] = entries_.size();
  entries_.push_back(UIConstraintsCachedChoice{keyword, choice});
}

int32_t UpdateUIConstraintsPPDArgument(const UIConstraintRecord* constraints, int32_t count,
                                       const UIConstraintsKeyEntry* keyTable, int32_t keyCount,
                                       PDEControlDataTbl* table, ZNPDECoreSession* session) {
  UIConstraintsChoiceCache cache;
  UpdateUIConstraintsPPDImplementArgument(constraints, count, table, &cache, session);
  if (table) {
    for (auto& record : table->records) {
      if (record.Kind == kControlKindStaticText) continue;
      vDisableBody(&record);
      UIConstraintsPPDDisableRelatedControl(table, &record, keyTable, keyCount);
    }
  }
  return kNoErr;
}

int32_t UpdateUIConstraintsPPDImplementArgument(const UIConstraintRecord* constraints, int32_t count,
                                                PDEControlDataTbl* table, UIConstraintsChoiceCache* cache,
                                                ZNPDECoreSession* session) {
  ppd_file_s* ppd = nullptr;
  if (!constraints || !cache || GetPPDReference(session, &ppd) != kNoErr) return kNoErr;
  ConstraintPass pass(ppd, table, cache, session);
  for (int32_t i = 0; i < count; ++i) pass.apply(constraints[i]);
  pass.markMoved();
  FreePPDReference(ppd);
  return kNoErr;
}

void UIConstraintsPPDDisableSingleControlOrItemArgument(PDEControlData* record, ppd_file_s* ppd,
                                                        const UIConstraintRecord* constraint,
                                                        ZNPDECoreSession* session) {
  if (!constraint) return;
  UIConstraintsChoiceCache cache;
  ConstraintPass pass(ppd, nullptr, &cache, session);
  pass.disable(record, *constraint);
  pass.markMoved();
}

void vDisableBody(PDEControlData* record) {
  const int32_t count = PDEControlDataItemGetCount(record);
  if (count <= 0) return;
  int32_t enabled = 0;
  for (int32_t item = 1; item <= count; ++item) {
    if (PDEControlDataItemIsEnabled(record, item)) ++enabled;
  }
  if (enabled == 1) PDEControlDataSetEnabled(record, false);
}

void UIConstraintsPPDDisableRelatedControl(PDEControlDataTbl* table, PDEControlData* record,
                                           const UIConstraintsKeyEntry* keyTable, int32_t keyCount) {
  if (!record) {
    _DebugLog("control is NULL.");
    return;
  }
  if (PDEControlDataIsEnabled(record)) {
    _DebugLog("Base control is enable.");
    return;
  }
  const UIConstraintsKeyEntry* entry = nullptr;
  for (int32_t i = 0; keyTable && i < keyCount; ++i) {
    if (keyTable[i].controlID == record->ID) {
      entry = &keyTable[i];
      break;
    }
  }
  if (!entry || !entry->related || !entry->related->controlIDs) {
    _DebugLog("no related controls.");
    return;
  }
  const int32_t count = std::min(entry->related->count, kMaxRelatedControls);
  _DebugLog("related control table count=%d", count);
  for (int32_t i = 0; i < count && entry->related->controlIDs[i] != -1; ++i) {
    _DebugLog("related control cid=%d", entry->related->controlIDs[i]);
    PDEControlDataSetEnabled(PDEControlDataGetByID(table, entry->related->controlIDs[i]), false);
  }
}

SECURITY_FRAMEWORK_NAMESPACE_END

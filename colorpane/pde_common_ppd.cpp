// PDECommon: building choice lists and menus from the PPD, titles, tables.
#include <new>

#include "colorpane/pde_common.h"
#include "pdk/ppd.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

COLORPANE_NAMESPACE_BEGIN

int32_t PDECommon::commonGetPPDArrayForUIOption(ppd_file_s* ppd, const char* key, ChoiceListRef* array) {
  // On any null argument, or an option the PPD lacks, kStatusNoOption is returned and *array is
  // left untouched.
  if (!ppd || !key || !array || !ppdFindOption(ppd, key)) return kStatusNoOption;
  // With nothrow new, a failed allocation yields kStatusNoArray instead of an exception.
  ChoiceListRef list(new (std::nothrow) ChoiceList());
  if (!list) return kStatusNoArray;
  int16_t count = 0;
  commonGetUIListFromPPD(ppd, key, list.get(), &count);
  *array = std::move(list);
  return kStatusOK;
}

// Appends one entry per choice in PPD order, so an entry's index equals the choice's index and the
// index of the matching item commonReBuildMenuFromPPD adds. It returns 0 in every case. *count is
// incremented per entry but never reset.
int32_t PDECommon::commonGetUIListFromPPD(ppd_file_s* ppd, const char* key, ChoiceList* array, int16_t* count) {
  if (!array || !ppd || !key) return 0;
  ppd_option_t* option = ppdFindOption(ppd, key);
  if (!option || option->num_choices <= 0) return 0;
  for (int i = 0; i < option->num_choices; ++i) {
    ppd_choice_t& choice = option->choices[i];
    ChoiceEntry entry;
    entry[kChoiceOption] = option->keyword;
    entry[kChoiceDefault] = option->defchoice;
    entry[kChoiceKeyword] = choice.choice;
    entry[kChoiceText] = pdk::ppdText(ppd, choice.text);
    // Every choice is tested, and each test may temporarily mark the PPD.
    entry[kChoiceConflict] =
        commonIsPPDChoiceConflicted(ppd, option->keyword, choice.choice) ? "ConflictTrue" : "ConflictFalse";
    array->push_back(std::move(entry));
    if (count) ++*count;
  }
  return 0;
}

bool PDECommon::commonIsPPDChoiceConflicted(ppd_file_s* ppd, const char* option, const char* choice) {
  if (!ppd || !option || !choice) return false;
  ppd_option_t* opt = ppdFindOption(ppd, option);
  if (!opt) return false;
  // For a choice that is already marked, the option's current flag answers the test and no mark
  // changes.
  if (ppdIsMarked(ppd, option, choice)) return opt->conflicted != 0;

  ppd_choice_t* previous = ppdFindMarkedChoice(ppd, option);
  // The name is copied so the earlier choice can be re-marked after the trial mark.
  std::string previousName = previous ? previous->choice : "";
  ppdMarkOption(ppd, option, choice);  // re-evaluates the constraints
  bool conflicted = opt->conflicted != 0;
  if (previous) {
    // Re-marking the earlier choice evaluates the constraints again, which restores the conflict
    // flags.
    ppdMarkOption(ppd, option, previousName.c_str());
  } else if (ppd_choice_t* marked = ppdFindChoice(opt, choice)) {
    // No choice was marked before: take the mark off again.
    marked->marked = 0;
    // Clearing the flag and removing the choice from the marked array leaves the option unmarked;
    // ppdConflicts then recomputes the flags without it.
    cupsArrayRemove(ppd->marked, marked);
    ppdConflicts(ppd);
  }
  return conflicted;
}

void PDECommon::commonBuildPDEItem(PDEControlRow* table, ppd_file_s* ppd) {
  if (!table) return;
  for (PDEControlRow* row = table; row->control; ++row) {
    commonSetControlTitleFromLocalizeString(row);
    // Every row gets its title, but only pop-up rows get their menu rebuilt.
    if (row->kind == kCtlPopUp) commonReBuildMenuFromPPD(ppd, row);
  }
}

void PDECommon::commonSetControlTitleFromLocalizeString(const PDEControlRow* row) {
  // Rows without a title key keep the title they have.
  if (!row || !row->control || !row->titleKey) return;
  pdk::BundleRef bundle = commonGetBundle();
  if (!bundle) return;
  std::string title = bundle->localizedString(row->titleKey);
  switch (row->kind) {
    case kCtlStaticText:
      if (auto* text = dynamic_cast<pdk::TextField*>(row->control)) text->setStringValue(title);
      break;
    case kCtlCheckBox:
    case kCtlPushButton:
      if (auto* control = dynamic_cast<pdk::Control*>(row->control)) control->setTitle(title);
      break;
    case kCtlTabView:
      if (auto* tabs = dynamic_cast<pdk::TabView*>(row->control)) {
        static const char* const kTabKeys[] = {"Image", "Text", "Graphics", "Simulation"};
        // A tab view takes its four tab labels from fixed keys; its own titleKey only gates this
        // step.
        for (int i = 0; i < 4; ++i) tabs->setLabel(i, bundle->localizedString(kTabKeys[i]));
      }
      break;
    default:
      break;
  }
}

void PDECommon::commonReBuildMenuFromPPD(ppd_file_s* ppd, const PDEControlRow* row) {
  pdk::PopUpButton* popup = popUpOf(row);
  if (!ppd || !popup) return;
  ppd_option_t* option = ppdFindOption(ppd, row->ppdKey);
  if (!option) return;
  // The menu is cleared only after the option is found, so a PPD lacking the option leaves the old
  // items in place.
  popup->removeAllItems();
  for (int i = 0; i < option->num_choices; ++i) {
    ppd_choice_t& choice = option->choices[i];
    // Items are appended even when two share a title, so that an item's
    // index stays the PPD choice's index.
    popup->addItem(pdk::ppdText(ppd, choice.text), pdk::Value(choice.choice));
  }
}

int32_t PDECommon::commonAddPPDArray(const pdk::Value& array, const PDEControlRow* table) {
  // A non-array argument gives -50 before the table is looked at.
  if (!array.isArray()) return kStatusBadArgument;
  int32_t status = kStatusOK;
  for (const PDEControlRow* row = table; row && row->control; ++row) {
    if (!row->ppdKey || !*row->ppdKey) continue;
    if (!pdk::isValidUtf8(row->ppdKey)) {
      // A key that is not valid UTF-8 is left out and the status becomes 206, which later rows do
      // not reset. The remaining rows are still added.
      status = kStatusRowSkipped;
      continue;
    }
    array.arrayStorage()->push_back(pdk::Value(row->ppdKey));
  }
  return status;
}

PDEControlRows PDECommon::commonControlTableCompound(PDEControlRow* const* tables, int32_t count) {
  PDEControlRows compound;
  for (int32_t t = 0; t < count; ++t)
    for (const PDEControlRow* row = tables[t]; row && row->control; ++row) compound.push_back(*row);
  // A single terminator closes the whole result; with a count of 0 the result is only the
  // terminator.
  compound.push_back(kTerminatorRow);
  return compound;
}

pdk::TextEncoding PDECommon::commonGetEncodingFromPPD(ppd_file_s* ppd) { return pdk::ppdRecordEncoding(ppd); }

pdk::TextEncoding PDECommon::commonGetCFStringEncodingFromPPD(ppd_file_s* ppd) {
  return commonGetEncodingFromPPD(ppd);
}

int32_t _DEBUGControlTable(const PDEControlRow* table) {
  if (!table) return 0;
  // Starting at 1 counts the terminator, so a table with two controls gives 3; a null table gives
  // 0.
  int32_t n = 1;
  for (const PDEControlRow* row = table; row->control; ++row) ++n;
  return n;
}

COLORPANE_NAMESPACE_END

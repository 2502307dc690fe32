// PDECommon: the per-printer settings dictionary in the job's print
// settings, and copying a table's values to it and back.
#include "colorpane/pde_common.h"
#include "pdk/printer_settings.h"
#include "profiles/profile_list.h"

COLORPANE_NAMESPACE_BEGIN

pdk::Value PDECommon::commonGetModelDictionary(pdk::PrintSettings* settings, pdk::PrintSession* session) {
  // The product name is always kProductName. A session with no current printer gives an empty
  // queue name.
  return pdk::perPrinterSettingsDictionary(settings, commonGetPPDProductName(nullptr),
                                           commonGetPrintQueueName(session).value_or(""));
}

std::string PDECommon::commonGetPPDProductName(const void*) { return kProductName; }

std::optional<std::string> PDECommon::commonGetPrintQueueName(pdk::PrintSession* session) {
  return pdk::currentPrinterID(session);
}

pdk::Value PDECommon::commonCFDictionaryGetValueWithType(const pdk::Value& dict, const std::string* key) {
  // A null Value comes back for a non-dictionary, a null key, an empty dictionary or a missing
  // key.
  if (!dict.isDictionary() || !key || dict.count() == 0 || !dict.contains(*key)) return pdk::Value();
  pdk::Value v = dict.get(*key);
  // A value that is not itself a dictionary also comes back as null.
  return v.isDictionary() ? v : pdk::Value();
}

bool PDECommon::commonCFTypeIsValid(const pdk::Value& object, pdk::Value::Type type) {
  return !object.isNull() && object.type() == type;
}

int32_t PDECommon::commonCFDictionaryMapToTicket(pdk::PrintSettings* settings, const pdk::Value& dict) {
  return pdk::copyEntriesToTopLevel(settings, dict) ? kStatusOK : kStatusBadArgument;
}

int32_t PDECommon::commonSyncTicketFromPane(pdk::PrintSettings* settings, pdk::PrintSession* session,
                                            const PDEControlRow* table) {
  pdk::Value model = commonGetModelDictionary(settings, session);
  // Without a per-printer dictionary nothing is written and the result is still OK.
  if (model.isNull()) return kStatusOK;
  for (const PDEControlRow* row = table; row && row->control; ++row) {
    // A row whose option the PPD lacks has no choices and is left out.
    if (!row->ppdKey || !*row->ppdKey || !row->choices) continue;
    int32_t v = commonGetControlValueFromPPDWithSInt32(row);
    int32_t n = static_cast<int32_t>(row->choices->size());
    // A negative index means there is no selection, or the check box's choice is not in the list;
    // such a row is left out.
    if (v < 0) continue;
    // Indices below n are PPD choices. Higher ones are added profiles listed after those choices,
    // numbered from 1: with 4 choices, index 5 is stored as added profile 2.
    if (v < n) {
      const ChoiceEntry& e = (*row->choices)[static_cast<size_t>(v)];
      model.set(e[kChoiceOption], pdk::Value(e[kChoiceKeyword]));
      commonSetTicketAddedProfileFlag(row, model, "False");
    } else {
      commonSetTicketAddedProfile(row, model, v - n + 1);
      commonSetTicketAddedProfileFlag(row, model, "True");
    }
  }
  // Gives -50 when nothing could be copied to the top level.
  return commonCFDictionaryMapToTicket(settings, model);
}

int32_t PDECommon::commonSyncPaneFromTicket(pdk::PrintSettings* settings, pdk::PrintSession* session,
                                            const PDEControlRow* table) {
  pdk::Value model = commonGetModelDictionary(settings, session);
  if (model.isNull()) return kStatusOK;
  for (const PDEControlRow* row = table; row && row->control; ++row) {
    if (!row->ppdKey || !*row->ppdKey) continue;
    std::optional<int32_t> value;
    pdk::Value flag = commonGetTicketAddedProfileFlag(row, model);
    // Only profile pop-ups flagged "True" use the added-profile number. This is the inverse of the
    // mapping above: with 4 choices, number 2 gives index 5, and a number below 1 falls back to
    // the PPD default.
    if (profiles::isProfileType(row->profileType) && flag.isString() && flag.asString() == "True") {
      int32_t n = commonGetTicketAddedProfile(row, model);
      int32_t count = row->choices ? static_cast<int32_t>(row->choices->size()) : 0;
      value = n >= 1 ? count + n - 1 : commonGetDefualtValueFromPPDWithSInt32(row);
    } else if (model.contains(row->ppdKey)) {
      pdk::Value stored = model.get(row->ppdKey);
      // A stored value that is not a string leaves value empty, so the control keeps its state. A
      // keyword not among the choices yields -1.
      if (stored.isString()) value = commonGetTicketValueWithSInt32(row, row->ppdKey, stored);
    } else {
      value = commonGetDefualtValueFromPPDWithSInt32(row);
    }
    // A value of -1 (no matching choice) is never applied.
    if (value && *value != -1) commonSetControlValueWithSInt32(row, *value);
  }
  // The dictionary is copied to the top level even though this path only reads it.
  return commonCFDictionaryMapToTicket(settings, model);
}

COLORPANE_NAMESPACE_END

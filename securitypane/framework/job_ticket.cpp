/*
 * Reads and writes the job ticket. The getters read strings and 32-bit numbers from three places:
 * the per-printer settings dictionary, the top level of the print settings, or the page format.
 * The writers first store a choice in the per-printer dictionary. Then, when a PPD is at hand and
 * the key and choice texts are short enough, they mark that choice in the PPD unless it is already
 * marked. setJobTicketWithRecord finds the choice through a control data record, using the
 * record's own PPD option or a temporary one built for its key.
 */
#include "securitypane/framework/job_ticket.h"

#include "pdk/ppd.h"
#include "pdk/syslog.h"
#include "pdk/text.h"
#include "securitypane/framework/control_data.h"
#include "securitypane/framework/print_settings_access.h"
#include "securitypane/framework/session_ppd.h"
#include "securitypane/framework/status.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

// Longest key and choice PDECustomSetJobTicketPPDDict marks.
constexpr size_t kMaxMarkedASCII = 254;

// True when every byte is below 0x80; an empty text counts as ASCII.
bool isAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c > 0x7f) return false;
  }
  return true;
}

// A text libcups may be handed: no NUL inside, at most `maxBytes`.
bool fitsCText(const std::string& text, size_t maxBytes) {
  // Both tests matter: c_str() would end a text at an embedded NUL, so libcups would see a shorter
  // key or choice than the dictionary holds.
  return text.size() <= maxBytes && text.find('\0') == std::string::npos;
}

void markUnlessMarked(ppd_file_t* ppd, const std::string& key, const std::string& choice) {
  // A choice that is already marked is left alone; only an unmarked one goes through
  // ppdMarkOption.
  if (!ppdIsMarked(ppd, key.c_str(), choice.c_str())) ppdMarkOption(ppd, key.c_str(), choice.c_str());
}

void storeInPrinterDictionary(ZNPDECoreSession* session, const std::string& key, const std::string& value) {
  pdk::Value dictionary = PDECoreGetModelDictionary(session);
  // When the session yields no dictionary, nothing is stored and nothing is reported.
  if (dictionary.isDictionary()) dictionary.set(key, pdk::Value(value));
}

}  // namespace


int32_t PDECustomGetJobTicketPPDDict(ZNPDECoreSession* session, const std::string& key, std::string* value) {
  pdk::Value dictionary = PDECoreGetModelDictionary(session);
  // A missing dictionary is the only logged failure; a key that is absent or not a string, or a
  // null `value`, gives kNotApplicable silently, and `value` is unchanged on every failure.
  if (!dictionary.isDictionary()) {
    pdk::systemLog(pdk::LogPriority::Error, "PDECoreGetModelDictionary ERR");
    return kNotApplicable;
  }
  const pdk::Value stored = dictionary.get(key);
  if (!stored.isString() || !value) return kNotApplicable;
  *value = stored.asString();
  return kNoErr;
}

int32_t PDECustomGetJobTicketPPDDictRoot(ZNPDECoreSession* session, const std::string& key, std::string* value) {
  pdk::PrintSettings* settings = nullptr;
  // Reads the print settings themselves, not the per-printer dictionary; any failure to get the
  // settings or the string maps to kNotApplicable.
  if (!value || ZNGetPrintSettings(session, &settings) != kNoErr) return kNotApplicable;
  return ZNPrintSettingsGetString(settings, key, value) == pdk::kPMNoError ? kNoErr : kNotApplicable;
}

int32_t PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(ZNPDECoreSession* session, const char* key, int32_t* value) {
  if (!value) return kParamErr;
  *value = -1;
  // `value` already holds -1 here, so a bad key (null or not valid UTF-8) leaves -1 behind without
  // fetching the settings.
  if (!key || !pdk::isValidUtf8(key)) return kKeyNotAString;
  pdk::PrintSettings* settings = nullptr;
  const int32_t status = ZNGetPrintSettings(session, &settings);
  // The session's own status is passed through unchanged.
  if (status != kNoErr) return status;
  const int32_t result = ZNPrintSettingsGetSInt32(settings, key, value);
  // Restores -1 after a failed read whatever the read left in `value`, so a non-zero result always
  // comes with -1.
  if (result != pdk::kPMNoError) *value = -1;
  return result;
}

int32_t PDECustomGetJobTicketSInt32DictPMPageFormatRef(ZNPDECoreSession* session, const char* key, int32_t* value) {
  if (!value) return kParamErr;
  *value = -1;
  if (!key || !pdk::isValidUtf8(key)) return kKeyNotAString;
  pdk::PageFormat* format = nullptr;
  const int32_t status = ZNGetPageFormat(session, &format);
  // The session's own status is passed through; otherwise the page format's read status is
  // returned as is.
  if (status != kNoErr) return status;
  return ZNPageFormatGetSInt32(format, key, value);
}

namespace {

// Store the record's current choice in the per-printer settings and, with
// `mark`, mark it in the PPD.
void setJobTicketWithRecord(PDEControlData* record, ZNPDECoreSession* session, bool mark) {
  if (!record || !record->Key) return;
  ppd_file_s* ppd = nullptr;
  // The status is not checked. Without a PPD, `ppd` stays null: a record with its own option is
  // still stored but not marked, while a record without one gets no temporary option and stops
  // below.
  GetPPDReference(session, &ppd);
  // Owns the option built for the key until the function returns; `option` then points into it.
  PPDUIOptionRef temporary;
  _PPDUIOption* option = record->PPDInfo.get();
  if (!option) {
    temporary = CreatePPDUIOptionWithCFKey(ppd, record->Key);
    option = temporary.get();
  }
  if (!option) return;
  const int32_t index = PDEControlDataGetChoiceIndex(record, option);
  // An index from PDEControlDataGetChoiceIndex outside the option's choices stores nothing.
  if (index < 0 || index >= option->numChoices) return;
  // Updating curIndex keeps a record's own option in step with the new choice; on the temporary
  // option the change ends with the call.
  option->curIndex = static_cast<int16_t>(index);
  const std::string& choice = option->choices[static_cast<size_t>(index)].keyword;
  const std::string key = record->Key;
  // The dictionary is written before marking and whatever `mark` is, so the store-only variant
  // still updates the ticket.
  storeInPrinterDictionary(session, key, choice);
  // Keys or choices longer than kMaxPPDKeywordBytes (40) or holding a NUL are stored but never
  // marked.
  if (mark && ppd && fitsCText(key, kMaxPPDKeywordBytes) && fitsCText(choice, kMaxPPDKeywordBytes)) {
    markUnlessMarked(ppd, key, choice);
  }
  FreePPDReference(ppd);
}

}  // namespace

void PDECustomSetJobTicketWithArgument(PDEControlData* record, ZNPDECoreSession* session) {
  setJobTicketWithRecord(record, session, true);
}

void PDECustomStoreJobTicketWithArgument(PDEControlData* record, ZNPDECoreSession* session) {
  setJobTicketWithRecord(record, session, false);
}

int32_t PDECustomSetJobTicketPPDDict(ZNPDECoreSession* session, const std::string& key, const std::string& value) {
  ppd_file_s* ppd = nullptr;
  // Without a PPD nothing is stored, yet the result is still kNoErr; every path returns kNoErr.
  if (GetPPDReference(session, &ppd) != kNoErr) return kNoErr;
  storeInPrinterDictionary(session, key, value);
  // Marking needs ASCII of at most 254 bytes with no NUL; for example a 300-byte value is stored
  // in the dictionary while the PPD's mark stays as it was.
  if (isAscii(key) && isAscii(value) && fitsCText(key, kMaxMarkedASCII) && fitsCText(value, kMaxMarkedASCII)) {
    markUnlessMarked(ppd, key, value);
  }
  FreePPDReference(ppd);
  return kNoErr;
}

int32_t UpdateTicketWithPPDOption(ZNPDECoreSession* session, const _PPDUIOption* option, int32_t index) {
  ppd_file_s* ppd = nullptr;
  if (!option || GetPPDReference(session, &ppd) != kNoErr) return kNoErr;
  // The index must fit both numChoices and the vector size, because the two counts are kept
  // separately; otherwise nothing is stored.
  if (index >= 0 && index < option->numChoices && static_cast<size_t>(index) < option->choices.size()) {
    const std::string& choice = option->choices[static_cast<size_t>(index)].keyword;
    storeInPrinterDictionary(session, option->keyword, choice);
    // Unlike PDECustomSetJobTicketPPDDict, non-ASCII keywords and choices are marked too; only the
    // 254-byte bound and the NUL test apply.
    if (fitsCText(option->keyword, kMaxMarkedASCII) && fitsCText(choice, kMaxMarkedASCII)) {
      markUnlessMarked(ppd, option->keyword, choice);
    }
  }
  FreePPDReference(ppd);
  return kNoErr;
}

SECURITY_FRAMEWORK_NAMESPACE_END

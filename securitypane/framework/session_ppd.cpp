/*
 * Gives the job-ticket and option code the session's PPD and turns parts of that PPD into pdk
 * values. GetPPDReference hands out the PPD held by the session's object, and FreePPDReference
 * does nothing, so a reference is only borrowed from the session. The constraint list becomes an
 * array of dictionaries. The installable options group, searched through nested subgroups, becomes
 * a dictionary from option keyword to its current choice. In both, texts with bytes above 0x7F are
 * left out.
 */
#include "securitypane/framework/session_ppd.h"

#include <cstring>

#include "pdk/ppd.h"
#include "securitypane/framework/status.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

constexpr const char* kInstallableOptionsGroup = "InstallableOptions";

bool isAscii(const char* text) {
  // A null pointer must not reach this loop; setAscii tests for it first.
  for (; *text; ++text) {
    if (static_cast<unsigned char>(*text) > 0x7f) return false;
  }
  return true;
}

void setAscii(const pdk::Value& dictionary, const char* key, const char* text) {
  if (text && isAscii(text)) dictionary.set(key, pdk::Value(text));
}

ppd_group_t* findGroup(ppd_group_t* groups, int count, const char* name) {
  for (int i = 0; i < count; ++i) {
    // Depth-first: a group's own name is tested before its subgroups, and the first match in PPD
    // order wins.
    if (std::strcmp(groups[i].name, name) == 0) return &groups[i];
    if (ppd_group_t* sub = findGroup(groups[i].subgroups, groups[i].num_subgroups, name)) return sub;
  }
  return nullptr;
}

}  // namespace

int32_t GetPPDReference(ZNPDECoreSession* session, ppd_file_s** ppd) {
  if (!ppd) return kParamErr;
  *ppd = nullptr;
  // Both the print session and the session's object are required; otherwise `*ppd` stays null and
  // kParamErr is returned.
  if (!ZNGetPMPrintSession(session) || !session->object) return kParamErr;
  *ppd = session->object->ppdFile();
  return *ppd ? kNoErr : pdk::kPMKeyNotFound;
}

void FreePPDReference(ppd_file_s*) {}

pdk::Value CreatePPDConstraintsArray(ppd_file_s* ppd) {
  // A PPD without constraints yields an empty Value, not an empty array.
  if (!ppd || ppd->num_consts <= 0) return pdk::Value();
  pdk::Value array = pdk::Value::array();
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& c = ppd->consts[i];
    pdk::Value entry = pdk::Value::dictionary();
    setAscii(entry, "option1", c.option1);
    setAscii(entry, "choice1", c.choice1);
    setAscii(entry, "option2", c.option2);
    setAscii(entry, "choice2", c.choice2);
    // An entry whose fields are null or non-ASCII just lacks those keys but is still appended, so
    // the array keeps one entry per PPD constraint in PPD order.
    array.append(entry);
  }
  return array;
}

pdk::Value CreatePPDInstallableOptionDict(ppd_file_s* ppd) {
  if (!ppd) return pdk::Value();
  ppd_group_t* group = findGroup(ppd->groups, ppd->num_groups, kInstallableOptionsGroup);
  if (!group || group->num_options <= 0) return pdk::Value();
  pdk::Value dictionary = pdk::Value::dictionary();
  for (int i = 0; i < group->num_options; ++i) {
    ppd_option_t& option = group->options[i];
    ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword);
    // The marked choice takes precedence over the PPD default.
    const char* current = marked ? marked->choice : option.defchoice;
    // An option is left out when its keyword or its current choice contains a non-ASCII byte.
    if (isAscii(option.keyword)) setAscii(dictionary, option.keyword, current);
  }
  return dictionary;
}

SECURITY_FRAMEWORK_NAMESPACE_END

/*
 * Answers paper and page questions for the pane from the session's print settings, page format and
 * PPD, and looks up custom paper names in the user's preferences. Each query fetches what it needs
 * from the session on every call and keeps nothing between calls. A PPD reference taken for the
 * custom size check is released before that check returns. Failures come back as status codes, and
 * a missing or unreadable paper name gives kPMInvalidType.
 */
#include "securitypane/framework/paper_info.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "pdk/ppd.h"
#include "securitypane/framework/cf_utilities.h"
#include "securitypane/framework/print_settings_access.h"
#include "securitypane/framework/session_ppd.h"
#include "securitypane/framework/status.h"

SECURITY_FRAMEWORK_NAMESPACE_BEGIN

namespace {

// The user's preferences folder: Library/Preferences in the home folder
// ($HOME, else the user database); empty when there is none.
std::string userPreferencesFolder() {
  std::string home;
  // An empty $HOME counts as unset, so the user database is tried instead.
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  // For example, HOME=/Users/x gives /Users/x/Library/Preferences; with no home at all the empty
  // result tells callers to give up.
  return home.empty() ? std::string() : home + "/Library/Preferences";
}

}  // namespace

bool IsDocumentUseFitToPage(ZNPDECoreSession* session) {
  pdk::PrintSettings* settings = nullptr;
  int32_t mapping = 0;
  // Fit to page is reported only when the system version is at least 0x1040 and the settings hold
  // the scale-to-fit mapping; any failed read means false.
  return GetSystemVersion() >= 0x1040 && ZNGetPrintSettings(session, &settings) == kNoErr &&
         ZNPrintSettingsGetSInt32(settings, kPMPageToPaperMappingTypeKey, &mapping) == pdk::kPMNoError &&
         mapping == kPMPageToPaperMappingScaleToFit;
}

bool IsCustomPaperSizeWithinRange(ZNPDECoreSession* session, const pdk::PMRect& rect) {
  ppd_file_s* ppd = nullptr;
  if (GetPPDReference(session, &ppd) != kNoErr) return false;
  // Width and height are absolute differences, so a rectangle with swapped edges measures the
  // same: left 612 and right 0 still give width 612.
  const float width = static_cast<float>(std::abs(rect.right - rect.left));
  const float height = static_cast<float>(std::abs(rect.bottom - rect.top));
  // A PPD without variable sizes accepts no custom size. The bounds are inclusive, with index 0
  // for width and index 1 for height.
  const bool within = ppd->variable_sizes && width >= ppd->custom_min[0] && width <= ppd->custom_max[0] &&
                      height >= ppd->custom_min[1] && height <= ppd->custom_max[1];
  FreePPDReference(ppd);
  return within;
}

int32_t GetDestinationPaperName(ZNPDECoreSession* session, std::string* name) {
  if (!name) return kParamErr;
  pdk::PrintSettings* settings = nullptr;
  // Both a missing settings object and a failed read give kPMInvalidType.
  if (ZNGetPrintSettings(session, &settings) != kNoErr) return kPMInvalidType;
  return ZNPrintSettingsGetString(settings, kPMPageToPaperMediaNameKey, name) == pdk::kPMNoError ? kNoErr
                                                                                                 : kPMInvalidType;
}

int32_t GetDocumentPaperName(ZNPDECoreSession* session, std::string* name, bool* found) {
  if (!name) return kParamErr;
  // `found` is only ever set to false here; success shows in the kNoErr result and `name`.
  if (found) *found = false;
  pdk::PageFormat* format = nullptr;
  const int32_t status = ZNGetPageFormat(session, &format);
  if (status != kNoErr) return status;
  std::string paperName;
  // An empty paper name also counts as failure, and `name` keeps its earlier contents.
  if (ZNPageFormatGetPaperName(format, &paperName) != pdk::kPMNoError || paperName.empty()) return kPMInvalidType;
  *name = paperName;
  return kNoErr;
}

int32_t GetCustomPaperNameFromPlist(const std::string& paperId, std::string* name, bool* found) {
  if (!name || !found) return kParamErr;
  *name = paperId;
  *found = false;
  const std::string folder = userPreferencesFolder();
  // Without a home folder the result is kNotApplicable, with `name` still holding the id.
  if (folder.empty()) return kNotApplicable;
  const pdk::Value papers = MyPListCreateDictionaryFromPath(folder + "/" + kCustomPapersFile);
  const pdk::Value paper = CFDictionaryGetValueWithType(papers, paperId, kCFTypeDictionary);
  const pdk::Value paperName = CFDictionaryGetValueWithType(paper, "name", kCFTypeString);
  // Only a string entry counts as the name; otherwise the result is still kNoErr with `found`
  // false.
  if (paperName.isString()) {
    *name = paperName.asString();
    *found = true;
  }
  return kNoErr;
}

int32_t GetDocumentPaperRect(ZNPDECoreSession* session, pdk::PMRect* rect) { return ZNGetDocumentPaperRect(session, rect); }

int32_t GetDocumentOrientation(ZNPDECoreSession* session, int32_t* orientation) {
  pdk::PageFormat* format = nullptr;
  const int32_t status = ZNGetPageFormat(session, &format);
  if (status != kNoErr) return status;
  return ZNPageFormatGetOrientation(format, orientation);
}

SECURITY_FRAMEWORK_NAMESPACE_END

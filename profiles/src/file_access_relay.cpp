// File access of the colour-pane build: every operation that changes a list
// file, or tests whether it may, starts the helper program by path (one
// process per request) and looks for the operation's success text in its
// standard output. Paths come from the real user's login name.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_access.h"
#include "pdk/file_url.h"
#include "pdk/system_root.h"
#include "pdk/task.h"
#include "profiles/helper_program.h"
#include "profiles/profile_list.h"
#include "profiles/split_string.h"

namespace profiles {
inline namespace u_0a6cbdcd_53f7_4fda_93f9_5f8e43dd669a {

namespace {

constexpr const char* kModelName = "TLQ770-1";
constexpr size_t kPieceLength = 90000;
constexpr size_t kMaxPathBytesWithZero = 255;  // a path and its terminating zero

constexpr const char* kTemporarySuffix = ".dummy";  // where the service assembles the pieces

std::string helperProgram() { return pdk::systemPath(kHelperProgramPath); }

bool helperExists() { return pdk::isExecutableFile(helperProgram()); }

// Run one request; its output ("" when the helper program was killed at the
// time limit before it answered).
std::string run(const std::vector<std::string>& args) {
  return pdk::runTask(helperProgram(), args, helperRequestTimeLimit()).output;
}

// Run one request; true when the output holds "<operation>=TRUE".
bool request(const std::vector<std::string>& args) {
  return run(args).find(args.front() + "=TRUE") != std::string::npos;
}

// Run one request; true when the service answered it at all, TRUE or FALSE.
bool answered(const std::vector<std::string>& args) {
  return run(args).find(args.front() + "=") != std::string::npos;
}

std::string listPath(const char* suffix) {
  const passwd* pw = ::getpwuid(::getuid());
  if (!pw || !pw->pw_name || !*pw->pw_name) return "";
  const std::string path =
      pdk::systemPath(pdk::kProfileFolder) + pw->pw_name + "-" + kModelName + "-profile" + suffix;
  return path.size() < kMaxPathBytesWithZero ? path : "";
}

}  // namespace

std::string currentListPath() { return listPath(".plist"); }

std::string previousListPath() { return listPath(".prev.plist"); }

std::chrono::milliseconds helperRequestTimeLimit() {
  const std::chrono::milliseconds longest = kHelperRequestTimeLimit;
  const char* text = std::getenv("TLQ770_HELPER_TIME_LIMIT_MS");
  if (!text || !*text) return longest;
  char* end = nullptr;
  errno = 0;
  const long long ms = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || ms <= 0 || ms >= longest.count()) return longest;
  return std::chrono::milliseconds(ms);
}

int32_t writeListXml(const std::string& xml) {
  const std::string path = currentListPath();
  if (path.empty() || !helperExists()) return -1;
  const std::string temporary = path + kTemporarySuffix;
  // A temporary file left by an interrupted write would be prepended to
  // this one: remove it first (its absence is no failure). Without an
  // answer the removal may still happen later, under the new pieces: stop.
  if (!answered({"znPListRemove_XPC", temporary})) return -1;
  const std::string url = pdk::fileURLText(path);
  bool written = true;
  for (const std::string& piece : splitCharEvery(xml, kPieceLength)) {
    if (!(written = request({"writeDataToPlistFile_XPC", url, piece}))) break;
  }
  if (written && request({"writeDataToPlistFileRename_XPC", url})) return 0;
  // Leave no half-assembled list behind; the list file itself is as it was.
  request({"znPListRemove_XPC", temporary});
  return -1;
}

int32_t ZNPListIsAdminProfile() {
  const std::string path = currentListPath();
  if (path.empty() || !helperExists()) return 0;
  return request({"znPListIsAdminProfile_XPC", path}) ? 1 : 0;
}

void ZNPListSwapProfile(int32_t swapType) {
  if (ZNPListIsAdminProfile() != 1 || !helperExists()) return;
  pdk::runTask(helperProgram(),
               {"znPListSwapProfile_XPC", std::to_string(swapType), currentListPath(), previousListPath()},
               helperRequestTimeLimit());
}

int32_t ZNPListExistProfile() {
  if (ZNPListIsAdminProfile() != 1) return 0;
  return request({"znPListExistProfile_XPC", currentListPath()}) ? 1 : 0;
}

int32_t ZNPListRemove(int32_t which) {
  if (ZNPListIsAdminProfile() != 1) return 0;
  const std::string path = which == 3 ? currentListPath() : which == 2 ? previousListPath() : "";
  if (path.empty()) return 0;
  return request({"znPListRemove_XPC", path}) ? 1 : 0;
}

}  // namespace u_0a6cbdcd_53f7_4fda_93f9_5f8e43dd669a
}  // namespace profiles

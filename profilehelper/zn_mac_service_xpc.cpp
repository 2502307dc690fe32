/*
 * Handles one caller's named operations. perform looks the operation name up in a fixed table and
 * calls the matching member. That member parses the request text, maps each file name to a profile
 * path through policy_, and replies TRUE or FALSE, or "iRet=<n>" for walks. Walks go through one
 * queue shared by all service objects, because mib_walk uses process-wide state. The profile paths
 * are set for the one walk and reset after it.
 */
#include "zn_mac_service_xpc.h"

#include <vector>

#include "mib_walk.h"
#include "pdk/file_url.h"
#include "pdk/syslog.h"
#include "profile_file_operations.h"
#include "profiles/profile_paths.h"
#include "request_fields.h"
#include "walk_arguments.h"
#include "walk_queue.h"

namespace profilehelper {
inline namespace u_9e465339_2001_4ed5_ad6b_307937ca0990 {
namespace {

constexpr const char* kTrue = "TRUE";
constexpr const char* kFalse = "FALSE";

const char* answer(bool ok) { return ok ? kTrue : kFalse; }

// Walks share the spool, the profile paths and net-snmp's default store.
constexpr size_t kMaxQueuedWalks = 16;
// A single queue serves every caller, so walks from different callers run one at a time;
// kMaxQueuedWalks is the bound it is built with.
WalkQueue gWalks(kMaxQueuedWalks);

std::string walkReply(int result) { return "iRet=" + std::to_string(result); }

}  // namespace

ZNmacServiceXPC::ZNmacServiceXPC(uid_t callerUid) : caller_(callerUid), policy_(callerUid) {}

void ZNmacServiceXPC::znPListIsAdminProfile_XPC(const std::string& request, const ZNReply& reply) {
  auto path = policy_.profilePath(request);
  reply(answer(path && testWritable(*path)));
}

void ZNmacServiceXPC::znPListSwapProfile_XPC(const std::string& request, const ZNReply& reply) {
  SwapRequest swap = parseSwapRequest(request);
  std::optional<std::string> current, previous;
  // A name that is present but rejected by the policy refuses the whole swap before anything is
  // moved. An absent name stays nullopt and is passed on as such.
  if (swap.current && !(current = policy_.profilePath(*swap.current))) return reply(kFalse);
  if (swap.previous && !(previous = policy_.profilePath(*swap.previous))) return reply(kFalse);
  swapGenerations(swap.type, current, previous);
  reply(kTrue);
}

void ZNmacServiceXPC::znPListExistProfile_XPC(const std::string& request, const ZNReply& reply) {
  auto path = policy_.profilePath(request);
  reply(answer(path && existsForReading(*path)));
}

void ZNmacServiceXPC::znPListRemove_XPC(const std::string& request, const ZNReply& reply) {
  auto path = policy_.profilePath(request);
  reply(answer(path && removeEntry(*path)));
}

void ZNmacServiceXPC::writeDictionaryToPlistFile_XPC(const std::string& request, const ZNReply& reply) {
  std::string text;
  // The request is the file URL, the add-URL marker, then the new content. Everything after the
  // first marker is taken verbatim, even if it holds the marker again.
  auto fields = splitAtMarkers(request, {kMarkerAddURL}, &text);
  if (!fields[0]) return reply(kFalse);
  auto urlPath = pdk::pathFromFileURL(*fields[0]);
  auto path = urlPath ? policy_.profilePath(*urlPath) : std::nullopt;
  reply(answer(path && replaceFileContent(*path, text)));
}

void ZNmacServiceXPC::writeDataToPlistFile_XPC(const std::string& request, const ZNReply& reply) {
  std::string chunk;
  auto fields = splitAtMarkers(request, {kMarkerAddURL}, &chunk);
  if (!fields[0]) return reply(kFalse);
  auto urlPath = pdk::pathFromFileURL(*fields[0]);
  // Both the temporary path and the final path must pass the policy. A chunk is therefore appended
  // only where writeDataToPlistFileRename_XPC could later rename it from.
  auto temporary = urlPath ? policy_.profilePath(*urlPath + kTemporarySuffix) : std::nullopt;
  reply(answer(temporary && policy_.profilePath(*urlPath) && appendChunk(*temporary, chunk)));
}

void ZNmacServiceXPC::writeDataToPlistFileRename_XPC(const std::string& request, const ZNReply& reply) {
  // Finishes a chunked write. Here the whole request is the file URL.
  auto urlPath = pdk::pathFromFileURL(request);
  auto path = urlPath ? policy_.profilePath(*urlPath) : std::nullopt;
  auto temporary = urlPath ? policy_.profilePath(*urlPath + kTemporarySuffix) : std::nullopt;
  reply(answer(path && temporary && renameTemporaryOver(*temporary, *path)));
}

void ZNmacServiceXPC::mibwalk_XPC(const std::string& request, const ZNReply& reply) {
  auto walk = parseWalkRequest(request);
  // Every refusal before the walk answers iRet=1, the same reply mib_walk gives for its own
  // errors.
  if (!walk || !policy_.mayWalk(walk->model, walk->user) || walk->arguments.size() > kMaxWalkArguments) {
    return reply(walkReply(1));
  }
  // Only the options a walk needs reach net-snmp's option parser.
  auto arguments = checkWalkArguments(walk->arguments);
  if (!arguments) return reply(walkReply(1));
  int result;
  {
    // Setting the paths, the walk and resetting the paths all happen while the turn is held, so no
    // other walk sees these paths.
    WalkTurn turn(gWalks, caller_);
    if (!turn.entered()) return reply(walkReply(1));
    if (profiles::ZNPListSetProfilePaths(walk->model.c_str(), walk->user.c_str()) != 0) {
      return reply(walkReply(1));
    }
    // argv ends with a null element, as C argument vectors do. Its pointers point into *arguments,
    // which lives until the end of this function.
    std::vector<char*> argv(arguments->size() + 1, nullptr);
    for (size_t i = 0; i < arguments->size(); ++i) argv[i] = (*arguments)[i].data();
    result = mib_walk(static_cast<int>(arguments->size()), argv.data());
    profiles::ZNPListSetProfilePaths("", "");  // paths are valid during this walk only
  }
  // The reply and the log line come after the block, once the turn is no longer held. The result
  // is logged at Error priority for every walk, including successful ones.
  reply(walkReply(result));
  pdk::systemLog(pdk::LogPriority::Error, "xpc - mibwalk_XPC - iRet=%d", result);
}

void ZNmacServiceXPC::perform(const std::string& operation, const std::string& request,
                              const pdk::ServiceReply& reply) {
  using Operation = void (ZNmacServiceXPC::*)(const std::string&, const ZNReply&);
  static const struct {
    const char* name;
    Operation operation;
  } kOperations[] = {
      {"znPListIsAdminProfile_XPC", &ZNmacServiceXPC::znPListIsAdminProfile_XPC},
      {"znPListSwapProfile_XPC", &ZNmacServiceXPC::znPListSwapProfile_XPC},
      {"znPListExistProfile_XPC", &ZNmacServiceXPC::znPListExistProfile_XPC},
      {"znPListRemove_XPC", &ZNmacServiceXPC::znPListRemove_XPC},
      {"writeDictionaryToPlistFile_XPC", &ZNmacServiceXPC::writeDictionaryToPlistFile_XPC},
      {"writeDataToPlistFile_XPC", &ZNmacServiceXPC::writeDataToPlistFile_XPC},
      {"writeDataToPlistFileRename_XPC", &ZNmacServiceXPC::writeDataToPlistFileRename_XPC},
      {"mibwalk_XPC", &ZNmacServiceXPC::mibwalk_XPC},
  };
  // The lookup is linear and by exact name; the first match handles the request, and returning
  // from it ends perform.
  for (const auto& entry : kOperations) {
    if (operation == entry.name) return (this->*entry.operation)(request, reply);
  }
  reply(refusal(operation));
}

std::string ZNmacServiceXPC::refusal(const std::string& operation) {
  // Gives iRet=1 for the walk operation and FALSE for any other name, so each caller gets the
  // failure form it parses.
  return operation == "mibwalk_XPC" ? walkReply(1) : kFalse;
}

}  // namespace u_9e465339_2001_4ed5_ad6b_307937ca0990
}  // namespace profilehelper

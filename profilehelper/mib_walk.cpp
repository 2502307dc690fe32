#include "mib_walk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "debug_channel.h"
#include "peer_address.h"
#include "walk_spool.h"

namespace profilehelper {
inline namespace u_9e465339_2001_4ed5_ad6b_307937ca0990 {
namespace {

constexpr size_t kMaxOidLength = MAX_OID_LEN;  // 128 sub-identifiers
constexpr oid kDefaultRoot[] = {1, 3, 6, 1, 2, 1};

using Clock = std::chrono::steady_clock;

constexpr int kWalkSettings[] = {NETSNMP_DS_WALK_INCLUDE_REQUESTED, NETSNMP_DS_WALK_PRINT_STATISTICS,
                                 NETSNMP_DS_WALK_DONT_CHECK_LEXICOGRAPHIC};

WalkLimits gLimits;

// Variables of the walked subtree that this walk has handed on.
int numprinted = 0;

// The walk settings as net-snmp's configuration files set them, and the
// library's own booleans and numbers (output options) likewise.
int configuredSettings[3] = {};
int configuredLibraryBooleans[NETSNMP_DS_MAX_SUBIDS] = {};
int configuredLibraryIntegers[NETSNMP_DS_MAX_SUBIDS] = {};

void registerWalkSettings() {
  static std::once_flag once;
  std::call_once(once, [] {
    netsnmp_ds_register_config(ASN_BOOLEAN, "snmpwalk", "includeRequested", NETSNMP_DS_APPLICATION_ID,
                               NETSNMP_DS_WALK_INCLUDE_REQUESTED);
    netsnmp_ds_register_config(ASN_BOOLEAN, "snmpwalk", "printStatistics", NETSNMP_DS_APPLICATION_ID,
                               NETSNMP_DS_WALK_PRINT_STATISTICS);
    netsnmp_ds_register_config(ASN_BOOLEAN, "snmpwalk", "dontCheckOrdering", NETSNMP_DS_APPLICATION_ID,
                               NETSNMP_DS_WALK_DONT_CHECK_LEXICOGRAPHIC);
    // Read the configuration files now (the argument parser would do it on
    // the first walk, after that walk's "-C" toggles) and keep what they say.
    init_snmp("snmpapp");
    for (int i = 0; i < 3; ++i) configuredSettings[i] = netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, kWalkSettings[i]);
    for (int i = 0; i < NETSNMP_DS_MAX_SUBIDS; ++i) {
      configuredLibraryBooleans[i] = netsnmp_ds_get_boolean(NETSNMP_DS_LIBRARY_ID, i);
      configuredLibraryIntegers[i] = netsnmp_ds_get_int(NETSNMP_DS_LIBRARY_ID, i);
    }
  });
  // "-C" toggles and "-O" sets library options; start every walk from the
  // configured state so one request's letters do not carry over to the next.
  for (int i = 0; i < 3; ++i) netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, kWalkSettings[i], configuredSettings[i]);
  for (int i = 0; i < NETSNMP_DS_MAX_SUBIDS; ++i) {
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, i, configuredLibraryBooleans[i]);
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, i, configuredLibraryIntegers[i]);
  }
}

// Fit the session's time-out and retries into what is left before the
// deadline, so that no exchange outlasts it. False when nothing is left.
bool fitExchangeIntoDeadline(netsnmp_session* ss, long timeout, int retries, Clock::time_point deadline) {
  const long left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
  if (left <= 0) return false;
  if (timeout <= 0) timeout = 1000000;
  if (retries < 0) retries = 0;
  if (timeout > left) {
    ss->timeout = left;
    ss->retries = 0;
  } else {
    ss->timeout = timeout;
    ss->retries = static_cast<int>(std::min<long>(retries, left / timeout - 1));
  }
  return true;
}

// A service's standard output reaches nobody: printed variables go to the
// debug channel instead, which --debug shows.
void printVariable(const netsnmp_variable_list* vars) {
  if (FILE* out = debugStream()) fprint_variable(out, vars->name, vars->name_length, vars);
}

// An identifier in dotted form ("1.3.6.1..."), whatever the output options.
void dotted(char* out, size_t size, const oid* name, size_t length) {
  size_t used = 0;
  out[0] = '\0';
  for (size_t i = 0; i < length && used < size; ++i) {
    int n = std::snprintf(out + used, size - used, i ? ".%lu" : "%lu", static_cast<unsigned long>(name[i]));
    if (n < 0) break;
    used += static_cast<size_t>(n);
  }
}

// The walk's end: merge the spool with the result as failure flag.
int finish(int result) {
  walkspool::vRestructPlistSpool2Current(result);
  return result;
}

// One walk in progress: the session, the subtree's root, the identifier the
// next GETNEXT asks after, and what the walk has met so far.
struct Walk {
  netsnmp_session* ss = nullptr;
  oid root[MAX_OID_LEN];
  size_t rootLength = 0;
  oid name[MAX_OID_LEN];
  size_t nameLength = 0;
  Clock::time_point deadline;
  long requestedTimeout = 0;
  int requestedRetries = 0;
  bool checkOrdering = true;
  size_t variablesReceived = 0;
  int result = 0;
  int status = STAT_SUCCESS;  // of the latest exchange

  // Fit the next exchange into the time left; false when none is left.
  bool withinDeadline() { return fitExchangeIntoDeadline(ss, requestedTimeout, requestedRetries, deadline); }
};

// Parse the command line, find the root and open the session. Return 0 with
// `walk` ready to run, or the walk's result when it cannot start: net-snmp's
// negative parser result, or 1.
int openWalk(int argc, char* argv[], Walk& walk) {
  netsnmp_session session;
  // The parser would turn net-snmp's logging to standard error on; the
  // service keeps it off unless its debug channel is on.
  int arg = netsnmp_parse_args(argc, argv, &session, "C:", optProc,
                               debugStream() ? 0 : NETSNMP_PARSE_ARGS_NOLOGGING);
  if (arg < 0) return arg;

  walk.rootLength = kMaxOidLength;
  if (arg < argc) {
    if (snmp_parse_oid(argv[arg], walk.root, &walk.rootLength) == nullptr) {
      snmp_perror(argv[arg]);
      return 1;
    }
  } else {
    walk.rootLength = sizeof kDefaultRoot / sizeof kDefaultRoot[0];
    std::memcpy(walk.root, kDefaultRoot, sizeof kDefaultRoot);
  }

  // A host name is resolved here, within the time limit, rather than by
  // net-snmp for as long as the resolver takes.
  std::string peer;
  if (session.peername) {
    auto resolved = resolvePeerWithin(session.peername, walk.deadline);
    if (!resolved) {
      MyDebugMessage("[UTIL-MIB] SNMP Open Err\n", 0);
      return 1;
    }
    peer = *resolved;
    session.peername = peer.data();
  }
  walk.ss = snmp_open(&session);
  if (walk.ss == nullptr) {
    MyDebugMessage("[UTIL-MIB] SNMP Open Err\n", 0);
    snmp_sess_perror("snmpwalk", &session);
    return 1;
  }
  walk.requestedTimeout = walk.ss->timeout;
  walk.requestedRetries = walk.ss->retries;
  std::memcpy(walk.name, walk.root, walk.rootLength * sizeof(oid));
  walk.nameLength = walk.rootLength;
  walk.checkOrdering = !netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_DONT_CHECK_LEXICOGRAPHIC);
  return 0;
}

// What taking one variable of a response leaves of the walk.
enum class Next { Continue, StopAfterResponse, StopNow };

// Hand one received variable to the spool when it lies in the subtree, and
// move the walk on to its identifier.
Next takeVariable(Walk& walk, const netsnmp_variable_list* vars) {
  if (++walk.variablesReceived > gLimits.maxVariables) {
    // A table that never ends (or repeats itself under -Cc).
    MyDebugMessage("[UTIL-MIB] Walk variable limit reached", 0);
    walk.result = 1;
    return Next::StopNow;
  }
  if (vars->name_length < walk.rootLength || std::memcmp(walk.root, vars->name, walk.rootLength * sizeof(oid)) != 0) {
    return Next::StopAfterResponse;  // left the subtree
  }
  ++numprinted;
  walkspool::vSpoolPlist(vars->name, vars->name_length, vars, 0);
  if (vars->type == SNMP_ENDOFMIBVIEW || vars->type == SNMP_NOSUCHOBJECT || vars->type == SNMP_NOSUCHINSTANCE) {
    return Next::StopAfterResponse;
  }
  Next next = Next::Continue;
  if (walk.checkOrdering && snmp_oid_compare(walk.name, walk.nameLength, vars->name, vars->name_length) >= 0) {
    char current[kDebugTextSize], received[kDebugTextSize], text[3 * kDebugTextSize];
    dotted(current, sizeof current, walk.name, walk.nameLength);
    dotted(received, sizeof received, vars->name, vars->name_length);
    std::snprintf(text, sizeof text, "[SNMP] Error: OID not increasing: %s >= %s", current, received);
    MyDebugMessage(text, 0);
    walk.result = 1;
    next = Next::StopAfterResponse;
  }
  const size_t length = vars->name_length < kMaxOidLength ? vars->name_length : kMaxOidLength;
  std::memcpy(walk.name, vars->name, length * sizeof(oid));
  walk.nameLength = length;
  return next;
}

// Take in the response of the latest exchange; false when the walk stops.
bool takeResponse(Walk& walk, const netsnmp_pdu* response) {
  if (walk.status == STAT_TIMEOUT) {
    walk.result = 1;
    return false;
  }
  if (walk.status != STAT_SUCCESS) {
    snmp_sess_perror("snmpwalk", walk.ss);
    walk.result = 1;
    return false;
  }
  if (response->errstat == SNMP_ERR_NOSUCHNAME) return false;  // the end of the MIB
  if (response->errstat != SNMP_ERR_NOERROR) {
    walk.result = 2;
    return false;
  }
  if (!response->variables) {
    // An answer without variables would have the same request sent again
    // forever while every other walk waits: a protocol error.
    walk.result = 1;
    return false;
  }
  bool running = true;
  for (const netsnmp_variable_list* vars = response->variables; vars; vars = vars->next_variable) {
    const Next next = takeVariable(walk, vars);
    if (next != Next::Continue) running = false;
    if (next == Next::StopNow) break;
  }
  return running;
}

// One GETNEXT after the current identifier, within the time limit; false
// when the walk stops.
bool exchangeOnce(Walk& walk) {
  if (!walk.withinDeadline()) {
    MyDebugMessage("[UTIL-MIB] Walk time limit reached", 0);
    walk.result = 1;
    walk.status = STAT_TIMEOUT;
    return false;
  }
  netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GETNEXT);
  snmp_add_null_var(pdu, walk.name, walk.nameLength);
  netsnmp_pdu* response = nullptr;
  walk.status = snmp_synch_response(walk.ss, pdu, &response);
  const bool running = takeResponse(walk, response);
  if (response) snmp_free_pdu(response);
  return running;
}

// Close the session: first, when nothing was found, a GET of the root (it
// may name a single instance); afterwards the statistics when asked for.
void closeWalk(Walk& walk) {
  if (numprinted == 0 && walk.status == STAT_SUCCESS && walk.withinDeadline()) {
    snmp_get_and_print(walk.ss, walk.root, walk.rootLength);
  }
  snmp_close(walk.ss);
  if (netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_PRINT_STATISTICS)) {
    char text[kDebugTextSize];
    std::snprintf(text, sizeof text, "[UTIL-MIB] Variables found: %d", numprinted);
    MyDebugMessage(text, 0);
  }
}

}  // namespace

void optProc(int /*argc*/, char* const* /*argv*/, int opt) {
  if (opt != 'C') return;
  for (const char* letter = optarg; letter && *letter; ++letter) {
    switch (*letter) {
      case 'i':
        netsnmp_ds_toggle_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_INCLUDE_REQUESTED);
        break;
      case 'p':
        netsnmp_ds_toggle_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_PRINT_STATISTICS);
        break;
      case 'c':
        netsnmp_ds_toggle_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_DONT_CHECK_LEXICOGRAPHIC);
        break;
      default: {
        char text[kDebugTextSize];
        std::snprintf(text, sizeof text, "Unknown flag passed to -C: %c\n", *letter);
        MyDebugMessage(text, 0);
        break;
      }
    }
  }
}

void setWalkLimits(const WalkLimits& limits) { gLimits = limits; }

void snmp_get_and_print(netsnmp_session* session, oid* name, size_t nameLength) {
  netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
  snmp_add_null_var(pdu, name, nameLength);
  netsnmp_pdu* response = nullptr;
  int status = snmp_synch_response(session, pdu, &response);
  if (status == STAT_SUCCESS && response->errstat == SNMP_ERR_NOERROR) {
    for (netsnmp_variable_list* vars = response->variables; vars; vars = vars->next_variable) {
      ++numprinted;
      printVariable(vars);
    }
  }
  if (response) snmp_free_pdu(response);
}

int mib_walk(int argc, char* argv[]) {
  Walk walk;
  walk.deadline = Clock::now() + gLimits.timeLimit;
  registerWalkSettings();
  walkspool::vSpoolPlist(nullptr, 0, nullptr, 1);
  numprinted = 0;

  if (const int failure = openWalk(argc, argv, walk); failure != 0) return finish(failure);
  if (netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_WALK_INCLUDE_REQUESTED) && walk.withinDeadline()) {
    snmp_get_and_print(walk.ss, walk.root, walk.rootLength);
  }
  while (exchangeOnce(walk)) {
  }
  closeWalk(walk);
  return finish(walk.result);
}

}  // namespace u_9e465339_2001_4ed5_ad6b_307937ca0990
}  // namespace profilehelper

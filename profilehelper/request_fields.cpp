/*
 * Splits the service's request texts at marker strings. splitAtMarkers does the scanning, and the
 * two parsers turn its optional fields into a SwapRequest or a WalkRequest. Markers are searched
 * in the given order, each one after the end of the previous, so a marker that appears earlier in
 * the text than its predecessor is not found.
 */
#include "request_fields.h"

#include <cstdint>
#include <cstdlib>

#include "zn_xpc_protocol.h"

namespace profilehelper {
inline namespace u_9e465339_2001_4ed5_ad6b_307937ca0990 {

std::vector<std::optional<std::string>> splitAtMarkers(const std::string& request,
                                                       const std::vector<std::string>& markers,
                                                       std::string* rest) {
  std::vector<std::optional<std::string>> fields(markers.size());
  size_t start = 0;
  for (size_t i = 0; i < markers.size(); ++i) {
    size_t at = request.find(markers[i], start);
    // A missing marker ends the scan, so this field and every later one stay nullopt, and rest
    // begins after the last marker that was found.
    if (at == std::string::npos) break;
    fields[i] = request.substr(start, at - start);
    start = at + markers[i].size();
  }
  if (rest) *rest = request.substr(start);
  return fields;
}

SwapRequest parseSwapRequest(const std::string& request) {
  auto fields = splitAtMarkers(request, {kMarkerSwapType, kMarkerCurrent, kMarkerPrevious});
  SwapRequest swap;
  if (fields[0] && *fields[0] != kAbsentValue) {
    // Leading decimal integer, as atoi reads it; out-of-range values are
    // clamped so they never match a swap type.
    long value = std::strtol(fields[0]->c_str(), nullptr, 10);
    swap.type = value > INT32_MAX || value < INT32_MIN ? -1 : static_cast<int32_t>(value);
  }
  if (fields[1] && *fields[1] != kAbsentValue) swap.current = fields[1];
  if (fields[2] && *fields[2] != kAbsentValue) swap.previous = fields[2];
  return swap;
}

std::optional<WalkRequest> parseWalkRequest(const std::string& request) {
  std::string rest;
  auto fields = splitAtMarkers(request, {kMarkerModelName, kMarkerUserName}, &rest);
  // Both name markers must be present, but an empty model or user name passes.
  if (!fields[0] || !fields[1]) return std::nullopt;
  WalkRequest walk{*fields[0], *fields[1], {}};
  const std::string marker = kMarkerArg;
  size_t start = 0;
  // Text after the last arg marker is dropped, so every argument needs a marker after it. For
  // example, rest "a<m>b<m>c" yields the arguments a and b.
  for (size_t at = rest.find(marker); at != std::string::npos; at = rest.find(marker, start)) {
    walk.arguments.push_back(rest.substr(start, at - start));
    start = at + marker.size();
  }
  return walk;
}

}  // namespace u_9e465339_2001_4ed5_ad6b_307937ca0990
}  // namespace profilehelper

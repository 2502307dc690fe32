/*
 * Lists the CUPS destinations in the server's order, names an instance as QUEUE/INSTANCE and marks
 * the default.
 */
#include "queue_list.h"

#include <cups/cups.h>

bool listCupsQueues(std::vector<QueueEntry>* queues, std::string* error) {
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // A server without queues answers "not found"; anything worse means no
  // answer came.
  const ipp_status_t status = cupsLastError();
  // The status is checked only when no destination came back. A status above
  // IPP_STATUS_OK_CONFLICTING is an error, but a not-found status from a server with no queues
  // gives success with an empty list.
  if (count == 0 && status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND) {
    *error = std::string("cannot reach the CUPS server at ") + cupsServer() +
             " (is cupsd running there? --ppd opens a PPD file without CUPS)";
    cupsFreeDests(count, dests);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    std::string name = dests[i].name;
    if (dests[i].instance) name += std::string("/") + dests[i].instance;
    queues->push_back(QueueEntry{name, dests[i].is_default != 0});
  }
  cupsFreeDests(count, dests);
  return true;
}

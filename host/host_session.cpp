/*
 * Holds one printer's opened PPD with its marked choices, the page format taken from the marked
 * paper size, the print settings and the current printer. openPPD or openQueue loads the PPD;
 * setPaper and loadSettings change the paper and the settings afterwards. The destructor closes
 * the PPD.
 */
#include "host_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include "cups_queue.h"
#include "cups_user_defaults.h"
#include "pdk/plist.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

HostSession::~HostSession() {
  if (ppd_) ppdClose(ppd_);
}

// stat runs first so a missing file reports the system's reason; a file CUPS cannot parse reports
// its status and line. The paper is read only after the defaults are marked.
bool HostSession::openPPD(const std::string& path, std::string* error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    *error = "cannot open PPD " + path + ": " + std::strerror(errno);
    return false;
  }
  ppd_ = ppdOpenFile(path.c_str());
  if (!ppd_) {
    int line = 0;
    ppd_status_t status = ppdLastError(&line);
    *error = "cannot read PPD " + path + ": " + ppdErrorString(status) + " on line " + std::to_string(line);
    return false;
  }
  ppdLocalize(ppd_);  // the PPD's texts in the user's language, where it has them
  ppdMarkDefaults(ppd_);
  setPaperFromPPD();
  return true;
}

bool HostSession::openQueue(CupsQueue& queue, std::string* error) {
  std::string path;
  if (!queue.fetchPPD(&path, error)) return false;
  // The fetched PPD file is removed whether or not it opened; a failure's message is prefixed with
  // the queue name.
  bool opened = openPPD(path, error);
  ::unlink(path.c_str());  // the record holds everything it needs
  if (!opened) {
    *error = "queue '" + queue.name() + "': " + *error;
    return false;
  }
  cups_dest_t* dest = queue.destination();
  // The queue's saved options are marked over the PPD defaults, so they win.
  applySavedOptions(ppd_, dest->num_options, dest->options);
  setPaperFromPPD();  // a saved option may name another paper
  setPrinter(queue.name(), queue.deviceURI());
  return true;
}

void HostSession::setPaperFromPPD() {
  // With a null name ppdPageSize gives the marked size; without one the page format's paper is
  // kept.
  if (ppd_size_t* size = ppdPageSize(ppd_, nullptr)) setPaperFromSize(*size);
}

void HostSession::setPaperFromSize(const ppd_size_t& size) {
  // The imageable box becomes margins: left and bottom as given, top as length minus top, right as
  // width minus right; e.g. 612 by 792 with box 18, 36, 594, 756 gives 18, 36, 18, 36.
  pageFormat_.paper = pdk::Paper{size.name, size.width, size.length, size.left, size.length - size.top,
                                 size.width - size.right, size.bottom};
}

bool HostSession::setPaper(const std::string& name, std::string* error) {
  // Only the PPD's own sizes: ppdPageSize would also make up a custom size,
  // and the record's "Custom" entry has no size of its own.
  ppd_size_t* size = nullptr;
  // Sizes with no width or length are skipped, and if a name appears twice the last match is used;
  // with no PPD open, every name is refused.
  for (int i = 0; ppd_ && i < ppd_->num_sizes; ++i)
    if (name == ppd_->sizes[i].name && ppd_->sizes[i].width > 0 && ppd_->sizes[i].length > 0) size = &ppd_->sizes[i];
  if (!size) {
    *error = "the PPD has no paper size '" + name + "'";
    return false;
  }
  // Marking PageSize keeps the PPD's choices in step with the page format.
  ppdMarkOption(ppd_, "PageSize", size->name);
  setPaperFromSize(*size);
  return true;
}

bool HostSession::loadSettings(const std::string& path, std::string* error) {
  pdk::Value dict = pdk::readPlistFile(path);
  // Anything other than a dictionary is refused, and the settings are left unchanged.
  if (!dict.isDictionary()) {
    *error = "settings file " + path + " is not a property list holding a dictionary";
    return false;
  }
  settings_.assign(dict);
  return true;
}

void HostSession::setPrinter(const std::string& id, const std::string& deviceURI) {
  // The identifier fills both the first and third fields of the printer.
  session_.currentPrinter = std::make_shared<pdk::Printer>(pdk::Printer{id, deviceURI, id});
}

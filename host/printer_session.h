// PrinterSession: one printer open in a print dialog: the host session on
// the printer's PPD (a file, or a CUPS queue's), the panes loaded for it,
// and the DialogScript through which every call into a pane goes (alerts
// and answers listed per pane, the print sequence, the reports). Both
// dialogs open their printer here; the windowed one makes a new session
// when the user chooses another printer. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cups_queue.h"
#include "dialog_script.h"
#include "host_session.h"
#include "pane_loader.h"

class PrintDocuments;

// Where the printer comes from.
struct PrinterSource {
  std::string ppd;        // a PPD file without CUPS, or "" for
  std::string queue;      // a CUPS queue ("" for the user's default destination)
  std::string printerId;  // with a PPD: the printer's identifier ("" for the file name)
  std::string deviceURI;  // with a PPD
  std::string paper;      // the page format's paper (a PPD size name), or "" for the PPD's
  std::string settings;   // print settings to start from, or ""
  std::string plugins;    // the panes' folder, or "" for the default
};

class PrinterSession {
 public:
  // Open the printer and load its panes (not yet opened: see openPanes);
  // null with a message. Bundles the folder lacks or cannot load go to
  // `warnings`, also when the session fails.
  static std::unique_ptr<PrinterSession> open(const PrinterSource& source, std::vector<std::string>* warnings,
                                              std::string* error);
  // The panes drop their references to the host.
  ~PrinterSession();
  PrinterSession(const PrinterSession&) = delete;
  PrinterSession& operator=(const PrinterSession&) = delete;

  // The dialog opens each pane (supportedPPDOptionKeys, restoreValues,
  // panelView, willShow); call once the front end is in place.
  void openPanes() { dialog_->openPanes(); }
  // The user prints: every pane's save, summary and shouldPrint, then the
  // check of the job's PPD choices (DialogScript::printJob). Answers
  // whether the job may go out.
  bool print(std::vector<std::pair<std::string, pdk::Value>>* summaries);
  // Send `documents` to the queue as one job with the print settings' job
  // options (and `copies` when above 0). False with a message; true with
  // the line that names the job ("request id is QUEUE-N (K file(s))").
  bool submitJob(const PrintDocuments& documents, const std::string& title, int copies, std::string* requestLine,
                 std::string* error);
  // Write the print settings as an XML property list to `path` ("-":
  // standard output); false with a message.
  bool writeSettings(const std::string& path, std::string* error);

  DialogScript& dialog() { return *dialog_; }
  std::vector<LoadedPane>& panes() { return panes_; }
  HostSession& host() { return *host_; }
  // The CUPS queue, or null for a PPD file.
  CupsQueue* queue() { return queue_.get(); }

 private:
  PrinterSession() = default;

  std::shared_ptr<HostSession> host_;
  std::unique_ptr<CupsQueue> queue_;
  std::vector<LoadedPane> panes_;
  std::unique_ptr<DialogScript> dialog_;
};

// The printer identifier of a PPD file: its name without the extension.
std::string printerIdOfPPD(const std::string& path);

/*
 * Opens a printer for the dialog from either a PPD file or a CUPS queue, loads the panes its PPD
 * declares, and wraps them in a DialogScript. open builds the HostSession first, because the
 * declarations, the loader and the paper callback all use it. The session then serves printing,
 * job submission and writing the settings. On destruction it drops the script before terminating
 * each panel.
 */
#include "printer_session.h"

#include <iostream>

#include "cups_job.h"
#include "pane_declarations.h"
#include "pdk/plist.h"

std::string printerIdOfPPD(const std::string& path) {
  // Without a '/', find_last_of gives npos and npos + 1 wraps to 0, keeping the whole string.
  // "/ppd/Model.ppd" gives "Model", "a.tar.ppd" gives "a.tar", and ".ppd" stays ".ppd" because a
  // dot at 0 is not taken as an extension.
  std::string base = path.substr(path.find_last_of('/') + 1);
  auto dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::unique_ptr<PrinterSession> PrinterSession::open(const PrinterSource& source, std::vector<std::string>* warnings,
                                                     std::string* error) {
  std::unique_ptr<PrinterSession> session(new PrinterSession());
  auto host = session->host_ = std::make_shared<HostSession>();
  if (source.ppd.empty()) {
    session->queue_ = std::make_unique<CupsQueue>();
    if (!session->queue_->open(source.queue, error) || !host->openQueue(*session->queue_, error)) return nullptr;
  } else {
    if (!host->openPPD(source.ppd, error)) return nullptr;
    host->setPrinter(source.printerId.empty() ? printerIdOfPPD(source.ppd) : source.printerId, source.deviceURI);
  }
  // The paper is set before the saved settings are loaded; any failure returns null with `error`
  // filled by the host.
  if (!source.paper.empty() && !host->setPaper(source.paper, error)) return nullptr;
  if (!source.settings.empty() && !host->loadSettings(source.settings, error)) return nullptr;

  // Only the panes the printer's PPD declares; a printer without any gets
  // none, and its job none of their entries.
  std::string folder = source.plugins.empty() ? defaultPluginFolder() : source.plugins;
  const std::vector<std::string> declared = declaredPaneBundles(host->ppdFile(), warnings);
  session->panes_ = loadPanes(folder, declared, host, warnings);
  // A PPD with no declarations is not an error. One whose declared bundles all failed is, while a
  // partial load still opens.
  if (!declared.empty() && session->panes_.empty()) {
    *error = "no pane could be loaded from " + folder;
    return nullptr;
  }
  session->dialog_ = std::make_unique<DialogScript>(session->panes_);
  // The lambda holds its own reference to the host.
  session->dialog_->changePaper = [host](const std::string& name, std::string* why) {
    return host->setPaper(name, why);
  };
  return session;
}

PrinterSession::~PrinterSession() {
  // The script, built over panes_, goes before any panel is terminated.
  dialog_.reset();
  for (auto& pane : panes_) pane.panel->terminate();
}

bool PrinterSession::print(std::vector<std::pair<std::string, pdk::Value>>* summaries) {
  return dialog_->printJob(host_->ppdFile(), host_->printSettings()->dictionary(), summaries);
}

bool PrinterSession::submitJob(const PrintDocuments& documents, const std::string& title, int copies,
                               std::string* requestLine, std::string* error) {
  if (!queue_) {
    *error = "a PPD file is no CUPS queue to print to";
    return false;
  }
  int job = submitDialogJob(*queue_, documents, host_->printSettings()->dictionary(), title, copies, error);
  // A job number of 0 means the submission failed, and `error` holds why.
  if (job == 0) return false;
  *requestLine = "request id is " + queue_->name() + "-" + std::to_string(job) + " (" +
                 std::to_string(documents.count()) + " file(s))";
  return true;
}

bool PrinterSession::writeSettings(const std::string& path, std::string* error) {
  const pdk::Value& settings = host_->printSettings()->dictionary();
  if (path == "-") {
    std::cout << pdk::plistToXml(settings);
    return true;
  }
  if (pdk::writePlistFile(path, settings)) return true;
  *error = "cannot write " + path;
  return false;
}

/*
 * Builds a PrinterSession from a PrinterSource. The host session opens on a CUPS queue when no PPD
 * is given, otherwise on the PPD file, and then loads any saved settings. The panes the PPD
 * declares are loaded from the plug-in folder, and a DialogScript is built over them. Each failure
 * returns null with the message in error, and the destructor drops the script before it terminates
 * each pane's panel.
 */
#include "printer_session.h"

#include <cstdio>

#include "pane_declarations.h"

// Returns the file name without its folder and last extension, so "/x/Foo.ppd" gives "Foo". A name
// starting with its only dot, such as ".ppd", stays whole. A path without '/' works because npos +
// 1 wraps to 0.
std::string printerIdOfPPD(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  auto dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::unique_ptr<PrinterSession> PrinterSession::open(const PrinterSource& source, std::string* error) {
  std::unique_ptr<PrinterSession> session(new PrinterSession());
  session->host_ = std::make_shared<HostSession>();
  if (source.ppd.empty()) {
    session->queue_ = std::make_unique<CupsQueue>();
    if (!session->queue_->open(source.queue, error) || !session->host_->openQueue(*session->queue_, error))
      return nullptr;
  } else {
    if (!session->host_->openPPD(source.ppd, error)) return nullptr;
    session->host_->setPrinter(source.printerId.empty() ? printerIdOfPPD(source.ppd) : source.printerId,
                               source.deviceURI);
  }
  if (!source.settings.empty() && !session->host_->loadSettings(source.settings, error)) return nullptr;

  // Only the panes the printer's PPD declares.
  std::vector<std::string> warnings;
  std::string folder = source.plugins.empty() ? defaultPluginFolder() : source.plugins;
  const std::vector<std::string> declared = declaredPaneBundles(session->host_->ppdFile(), &warnings);
  session->panes_ = loadPanes(folder, declared, session->host_, &warnings);
  for (auto& warning : warnings) std::fprintf(stderr, "printdialog-gtk: warning: %s\n", warning.c_str());
  // A PPD that declares panes when none of them load is an error. A PPD that declares none gives a
  // session with no panes.
  if (!declared.empty() && session->panes_.empty()) {
    *error = "no pane could be loaded from " + folder;
    return nullptr;
  }
  session->dialog_ = std::make_unique<DialogScript>(session->panes_, std::vector<std::string>{});
  return session;
}

PrinterSession::~PrinterSession() {
  // The script is dropped before the panels it calls are terminated.
  dialog_.reset();
  for (auto& pane : panes_) pane.panel->terminate();
}

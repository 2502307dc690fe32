// printdialog: a headless, scriptable print dialog. It opens a printer's
// PPD, loads the pane bundles, drives each panel through the dialog's
// protocol in the order a print dialog does, carries out scripted user
// actions, and writes the job's print settings, summaries and control state.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cups_job.h"
#include "cups_user_defaults.h"
#include "json_report.h"
#include "printdialog_options.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "printdialog: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  PrintDialogOptions opt;
  const DialogOptions& options = opt.dialog;
  std::string error;
  if (!parsePrintDialogOptions(argc, argv, &opt, &error)) return fail(error);
  if (options.help) {
    printPrintDialogHelp();
    return 0;
  }

  // The documents are opened first: a file that cannot be read stops the
  // print before anything else happens.
  PrintDocuments documents;
  for (const std::string& file : options.printFiles)
    if (!documents.add(file, &error)) return fail(error);

  std::vector<std::string> warnings;
  std::unique_ptr<PrinterSession> session = PrinterSession::open(options.printer, &warnings, &error);
  for (auto& w : warnings) std::fprintf(stderr, "printdialog: warning: %s\n", w.c_str());
  if (!session) return fail(error);

  // The dialog opens each pane, the user acts, then prints.
  DialogScript& dialog = session->dialog();
  for (const ScriptStep& step : options.steps) dialog.queueAction(step.action);
  dialog.openPanes();
  if (!dialog.runActions(&error)) return fail(error);
  std::vector<std::pair<std::string, pdk::Value>> summaries;
  bool panesAgree = session->print(&summaries);

  if (!options.out.empty() && !session->writeSettings(options.out, &error)) return fail(error);
  if (opt.summary) std::cout << summaryReport(summaries).dump(2) << "\n";
  if (options.state) std::cout << stateReport(dialog).dump(2) << "\n";

  // Only a print every pane agreed to saves defaults or reaches the queue.
  HostSession& host = session->host();
  if (panesAgree && opt.saveDefaults &&
      !saveUserDefaults(*session->queue(), ppdChoicesInSettings(host.ppdFile(), host.printSettings()->dictionary()),
                        &error))
    return fail(error);
  std::string requestLine;
  if (panesAgree && !documents.empty()) {
    if (!session->submitJob(documents, options.title, copiesValue(options.copies), &requestLine, &error))
      return fail(error);
    std::cout << requestLine << "\n";
  }
  return panesAgree ? 0 : 3;
}

/*
 * Prints printdialog's usage text and parses its command line. Options shared with the other
 * dialog go through readSharedOption and the rest are read here. After the loop, the checks reject
 * option combinations that cannot work, each with a message naming the offending option.
 */
#include "printdialog_options.h"

#include <cstdio>

void printPrintDialogHelp() {
  // The five %s slots fill in order with the shared help texts for printer, job, script and help
  // options, then the action table for the model performer.
  std::printf(
      "usage: printdialog --ppd PATH [options]\n"
      "       printdialog --queue [NAME] [options] [--print FILE...]\n"
      "Open the print dialog's panes for a printer, run scripted actions, report, and print.\n\n"
      "%s"
      "  --paper NAME         the page format's paper, a PPD page size name (default: the PPD's\n"
      "                       marked size, the default size or the queue's saved one)\n"
      "%s"
      "  --save-defaults      with --queue: save the PPD choices of the panes as the user's saved\n"
      "                       options for the queue (lpoptions)\n"
      "%s"
      "  --summary            print every pane's summary as JSON\n"
      "%s\n"
      "--print needs --queue: after every pane agreed to print, the documents go to the queue as one\n"
      "job whose options are the print settings' top-level entries (--title and --copies need --print).\n"
      "The dialog loads the PPD's panes, then per pane calls supportedPPDOptionKeys, restoreValues,\n"
      "panelView and willShow; then the actions; then saveValues, summaryInfo and shouldPrint.\n"
      "Once every pane agreed, the job's PPD choices are checked against the PPD's constraints.\n"
      "Exit status: 0 printed; 2 bad input or a failed action; 3 a pane's final shouldPrint said no,\n"
      "or the job's PPD choices conflict (an alert on standard error; the dialog does not print;\n"
      "--out, --summary and --state are still written).\n\n"
      "Actions:\n%s",
      kPrinterOptionsHelp, kJobOptionsHelp, kScriptOptionsHelp, kHelpOptionHelp,
      actionHelp(ActionPerformer::Model).c_str());
}

bool parsePrintDialogOptions(int argc, char** argv, PrintDialogOptions* o, std::string* error) {
  DialogOptions& d = o->dialog;
  CommandLine line(argc, argv);
  while (line.next()) {
    // Shared options are tried first, so an option both sides know is read as the shared one.
    if (readSharedOption(line, &d)) continue;
    if (line.is("--summary")) o->summary = true;
    else if (line.is("--save-defaults")) o->saveDefaults = true;
    else if (line.is("--paper")) line.value(&d.printer.paper);
    else line.refuseUnknown();
  }
  if (!line.error().empty()) {
    *error = line.error();
    return false;
  }
  // --help skips every check below, so "--help" alone succeeds without --ppd or --queue.
  if (d.help) return true;
  if (d.printer.ppd.empty() && !d.useQueue) {
    *error = "--ppd is required, or --queue (see --help)";
    return false;
  }
  if (!checkPrinterOptions(d, error)) return false;
  // With both flags and no --queue, the message names --save-defaults: "--ppd a.ppd --print f
  // --save-defaults" gives "--save-defaults needs --queue".
  if (!d.useQueue && (!d.printFiles.empty() || o->saveDefaults)) {
    *error = std::string(o->saveDefaults ? "--save-defaults" : "--print") + " needs --queue";
    return false;
  }
  // Likewise, when --title and --copies both lack --print, --title is the one reported.
  if (d.printFiles.empty() && (!d.title.empty() || !d.copies.empty())) {
    *error = std::string(d.title.empty() ? "--copies" : "--title") + " needs --print";
    return false;
  }
  return checkCopies(d, error);
}

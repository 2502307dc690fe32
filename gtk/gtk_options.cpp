/*
 * Prints the help text of printdialog-gtk and parses its command line into GtkOptions. Each
 * argument is offered to readSharedOption first, then to this program's own options, and the
 * printer and copies checks run once the loop ends.
 */
#include "gtk_options.h"

#include <cstdio>

// The six %s take, in order, the printer, job and script option help, the help option's line, and
// then the action tables of the model and of GTK.
void printGtkHelp() {
  std::printf(
      "usage: printdialog-gtk [--queue [NAME] | --ppd PATH] [options] [--print FILE...]\n"
      "The print dialog in a window: choose a printer, set the panes' options, press Print.\n\n"
      "%s%s%s"
      "  --gtk-do 'ACTION'    a user action through the GTK widgets (repeatable; see below); both\n"
      "                       kinds run in the order given, after the window has been drawn\n"
      "  --screenshot PNG     once the actions have run, draw the window in front (a pane's modal\n"
      "                       window, or the dialog) into PNG and end\n"
      "  --dump-widgets JSON  once the actions have run, write every widget (class, frame, title,\n"
      "                       sensitivity, visibility, value) as JSON and end\n"
      "%s\n"
      "Without --ppd the dialog opens the queue --queue names, or the user's default destination,\n"
      "and its printer chooser offers every CUPS destination. Print sends the documents to the queue\n"
      "as one job, or only applies the panes without any (or with --ppd); the number of copies starts\n"
      "at --copies.\n"
      "With --screenshot or --dump-widgets nobody is at the screen: alerts and open panels are\n"
      "drawn and then answered as printdialog answers them, and a modal window still open when the\n"
      "actions run out ends as a cancel. Otherwise the dialog waits for the user after the actions.\n"
      "Exit status: 0 printed (or the actions ran out in a run that ends then); 1 cancelled;\n"
      "2 bad input, a failed action or a job the server refused; 3 the run ended after the panes\n"
      "refused the last Print, or its PPD choices conflicted.\n\n"
      "Actions of --do:\n%s\nActions of --gtk-do:\n%s",
      kPrinterOptionsHelp, kJobOptionsHelp, kScriptOptionsHelp, kHelpOptionHelp,
      actionHelp(ActionPerformer::Model).c_str(), actionHelp(ActionPerformer::Gtk).c_str());
}

bool parseGtkOptions(int argc, char** argv, GtkOptions* o, std::string* error) {
  DialogOptions& d = o->dialog;
  CommandLine line(argc, argv);
  while (line.next()) {
    // Shared options are tried first, so the tests below see only what readSharedOption leaves.
    if (readSharedOption(line, &d)) continue;
    if (line.is("--gtk-do")) {
      // Each --gtk-do adds its own step at the end, so GTK steps keep their command-line place
      // among the --do steps.
      ScriptStep& step = d.steps.emplace_back();
      step.performer = ActionPerformer::Gtk;
      line.value(&step.action);
    }
    else if (line.is("--screenshot")) line.value(&o->screenshot);
    else if (line.is("--dump-widgets")) line.value(&o->dumpWidgets);
    else line.refuseUnknown();
  }
  // Errors from reading the line, including an unknown option, are reported only after the loop
  // ends.
  if (!line.error().empty()) {
    *error = line.error();
    return false;
  }
  // With --help the printer and copies checks are skipped, so help prints whatever else the line
  // holds.
  return d.help || (checkPrinterOptions(d, error) && checkCopies(d, error));
}

/*
 * Reads the options both dialogs share through CommandLine, a cursor over argv that keeps only the
 * first refusal and stops advancing once it has one. readSharedOption stores each recognised
 * option's value into DialogOptions as it is met. The check functions then judge the finished set:
 * checkPrinterOptions tests how the printer options combine, and checkCopies tests --copies
 * through copiesValue. The help text is kept in four groups so each front end can print them
 * around its own options.
 */
#include "dialog_options.h"

const char kPrinterOptionsHelp[] =
    "  --ppd PATH           the printer's PPD file\n"
    "  --queue [NAME]       a CUPS queue instead: its PPD, its name as the printer's identifier and its\n"
    "                       device URI; the user's saved options (lpoptions) preselect PPD choices.\n"
    "                       Without NAME: the user's default destination\n"
    "  --printer-id ID      with --ppd: the printer's identifier (default: the file name without extension)\n"
    "  --device-uri URI     with --ppd: the printer's device URI (default: none)\n"
    "  --settings IN.plist  print settings to start from (an XML or binary property list)\n"
    "  --plugins DIR        folder of *.plugin pane bundles (default: the build's plugins folder);\n"
    "                       the dialog loads those the printer's PPD names with *APDialogExtension\n";

const char kJobOptionsHelp[] =
    "  --print FILE|-       a document of the job (repeatable; - for standard input)\n"
    "  --title TEXT         the job's title (default: the first document's name)\n"
    "  --copies N           the number of copies (1 to 9999)\n";

const char kScriptOptionsHelp[] =
    "  --do 'ACTION'        a user action on the panes' controls, repeatable, carried out in order\n"
    "                       (see below)\n"
    "  --out OUT.plist|-    when the run ends, write the print settings as an XML property list\n"
    "  --state              when the run ends, print every control's state as JSON\n";

const char kHelpOptionHelp[] = "  --help               this text\n";

// index_ starts at 0, the program name, so the first call reads argv[1]; once error_ is set the
// loop ends even with arguments left, so the caller reports that first refusal.
bool CommandLine::next() {
  if (!error_.empty() || index_ + 1 >= argc_) return false;
  argument_ = argv_[++index_];
  return true;
}

// argument_ still holds the option, so a missing value reads as "--ppd needs a value"; an earlier
// message is never replaced.
bool CommandLine::value(std::string* out) {
  if (index_ + 1 >= argc_) {
    if (error_.empty()) error_ = argument_ + " needs a value";
    return false;
  }
  *out = argv_[++index_];
  return true;
}

// A following argument that starts with '-' is left as the next option, so "--queue --ppd x" keeps
// the queue name empty; an empty argument is taken as the value.
void CommandLine::optionalValue(std::string* out) {
  if (index_ + 1 < argc_ && argv_[index_ + 1][0] != '-') *out = argv_[++index_];
}

void CommandLine::refuseUnknown() {
  if (error_.empty()) error_ = "unknown option " + argument_ + " (see --help)";
}

// A recognised option answers true even when its value was missing; the refusal is left in
// line.error() for the caller. --print and --do append their entry before reading, so each
// occurrence adds one in command-line order.
bool readSharedOption(CommandLine& line, DialogOptions* o) {
  if (line.is("--help") || line.is("-h")) o->help = true;
  else if (line.is("--state")) o->state = true;
  else if (line.is("--ppd")) line.value(&o->printer.ppd);
  else if (line.is("--queue")) {
    // useQueue is kept apart from the name because a bare --queue leaves the name empty, meaning
    // the user's default destination.
    o->useQueue = true;
    line.optionalValue(&o->printer.queue);
  }
  else if (line.is("--printer-id")) line.value(&o->printer.printerId);
  else if (line.is("--device-uri")) line.value(&o->printer.deviceURI);
  else if (line.is("--settings")) line.value(&o->printer.settings);
  else if (line.is("--plugins")) line.value(&o->printer.plugins);
  else if (line.is("--print")) line.value(&o->printFiles.emplace_back());
  else if (line.is("--title")) line.value(&o->title);
  else if (line.is("--copies")) line.value(&o->copies);
  else if (line.is("--do")) line.value(&o->steps.emplace_back().action);
  else if (line.is("--out")) line.value(&o->out);
  else return false;
  return true;
}

// For example, "--ppd a.ppd --queue" fails the first test, and "--queue lp --printer-id x" fails
// the second, since only --ppd allows an identifier or URI.
bool checkPrinterOptions(const DialogOptions& o, std::string* error) {
  if (!o.printer.ppd.empty() && o.useQueue) {
    *error = "--ppd and --queue exclude each other";
    return false;
  }
  if (o.printer.ppd.empty() && (!o.printer.printerId.empty() || !o.printer.deviceURI.empty())) {
    *error = "--printer-id and --device-uri come from the queue without --ppd";
    return false;
  }
  return true;
}

// Only one to four plain digits get as far as stoi, so it cannot overflow or meet a sign: "0005"
// gives 5, while "0", "+5", "12a" and "10000" all give 0.
int copiesValue(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  int copies = std::stoi(text);
  return copies <= kMaxCopies ? copies : 0;
}

// An empty copies string means the option was not given, so it passes; the message quotes the text
// exactly as given.
bool checkCopies(const DialogOptions& o, std::string* error) {
  if (o.copies.empty() || copiesValue(o.copies) > 0) return true;
  *error = "--copies needs a whole number from 1 to " + std::to_string(kMaxCopies) + ", not '" + o.copies + "'";
  return false;
}

// The command line both print dialogs share: one reader that takes an
// option's value by one rule, the options both programs take (the printer,
// the job, the script and its reports) with their checks and their help
// text. Each front end reads its own options on the same reader.
#pragma once

#include <string>
#include <vector>

#include "action_table.h"
#include "printer_session.h"

// The most copies a job may ask for: what a CUPS server takes by default.
constexpr int kMaxCopies = 9999;

// The options both dialogs take.
struct DialogOptions {
  PrinterSource printer;                // --ppd, --queue, --printer-id, --device-uri, --settings, --plugins
  bool useQueue = false;                // --queue was given
  std::vector<std::string> printFiles;  // --print, in order
  std::string title;                    // --title
  std::string copies;                   // --copies as given, "" when not
  std::vector<ScriptStep> steps;        // --do (and a front end's own actions), in order
  std::string out;                      // --out
  bool state = false, help = false;     // --state, --help
};

// A command line, read an argument at a time.
class CommandLine {
 public:
  CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // Move to the next argument; false at the end, or once the command line
  // was refused.
  bool next();
  // Whether the argument at hand is `name`.
  bool is(const char* name) const { return argument_ == name; }
  // Take the next argument as the value of the option at hand; false, and
  // the command line refused, when there is none.
  bool value(std::string* out);
  // Take the next argument as the option's value when it is no option.
  void optionalValue(std::string* out);
  // Refuse the argument at hand as an unknown option.
  void refuseUnknown();
  // Why the command line was refused; "" while it was not.
  const std::string& error() const { return error_; }

 private:
  int argc_;
  char** argv_;
  int index_ = 0;
  std::string argument_, error_;
};

// Take the argument at hand when it is an option both dialogs take; false
// when it is another.
bool readSharedOption(CommandLine& line, DialogOptions* options);

// The printer options fit together: --ppd and --queue exclude each other,
// and --printer-id and --device-uri go with --ppd. False with a message.
bool checkPrinterOptions(const DialogOptions& options, std::string* error);
// --copies, when given, is a number of copies; false with a message.
bool checkCopies(const DialogOptions& options, std::string* error);
// The number of copies in `text`, 0 when it is not a whole number from 1
// to kMaxCopies.
int copiesValue(const std::string& text);

// The help of the shared options, in groups.
extern const char kPrinterOptionsHelp[];  // --ppd ... --plugins
extern const char kJobOptionsHelp[];      // --print, --title, --copies
extern const char kScriptOptionsHelp[];   // --do, --out, --state
extern const char kHelpOptionHelp[];      // --help

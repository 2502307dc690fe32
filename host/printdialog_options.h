// The command line of printdialog: the options both dialogs take
// (dialog_options.h) and its own (--paper, --save-defaults, --summary).
#pragma once

#include <string>
#include <vector>

#include "dialog_options.h"

struct PrintDialogOptions {
  DialogOptions dialog;
  bool summary = false;       // --summary
  bool saveDefaults = false;  // --save-defaults
};

// Parse argv; false with a message.
bool parsePrintDialogOptions(int argc, char** argv, PrintDialogOptions* options, std::string* error);

// Print --help.
void printPrintDialogHelp();

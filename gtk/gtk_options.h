// The command line of printdialog-gtk: the options both dialogs take
// (dialog_options.h) and its own (--gtk-do, --screenshot, --dump-widgets).
#pragma once

#include <string>

#include "dialog_options.h"

struct GtkOptions {
  DialogOptions dialog;  // its steps hold --do and --gtk-do, in order
  std::string screenshot, dumpWidgets;

  // Nobody sits at the screen: the run ends once the script has run out.
  bool batch() const { return !screenshot.empty() || !dumpWidgets.empty(); }
  // The number of copies the dialog starts with.
  int copies() const { return dialog.copies.empty() ? 1 : copiesValue(dialog.copies); }
};

// Parse argv; false with a message.
bool parseGtkOptions(int argc, char** argv, GtkOptions* options, std::string* error);

// Print --help.
void printGtkHelp();

// GTK's performer of user actions (--gtk-do): the actions of the action
// table, each one done to the control's widget the way GTK delivers a
// user's click or keystroke to it (a button's "clicked", a combo box's
// "changed", a mouse press on a table row, "insert-at-cursor" on an entry
// between focus in and out), so the mirror carries it to the model. The
// action and its arguments are read as the model's performer reads them; a
// widget the user could not reach (not on screen, insensitive) refuses the
// action. Main thread only.
#pragma once

#include <string>

class PrintDialogWindow;

// Carry out one action; false with a message.
bool runGtkAction(const std::string& action, PrintDialogWindow& dialog, std::string* error);

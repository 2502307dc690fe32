// The user actions a dialog's script names ("select color.menu_QuickColor
// 3"): one table of every action (its name, its arguments, its help), and
// the tokenizer that reads an action against it. Two performers carry the
// actions out: the toolkit model's (script_actions.h, --do of both dialogs)
// and GTK's events (--gtk-do of printdialog-gtk). Both read an action here,
// so a malformed one gets the same message from either.
#pragma once

#include <string>
#include <vector>

// Who carries out an action.
enum class ActionPerformer { Model, Gtk };

// One action of a command line, and who carries it out.
struct ScriptStep {
  std::string action;
  ActionPerformer performer = ActionPerformer::Model;
};

// What an action does; each performer switches on it.
enum class ActionId {
  Select, Check, Click, Tab, Radio, Row, Cell, Type, Paste, Backspace, Clear,  // on a pane's control
  Choose, State, Show, Hide, Save, Restore, PrintPane, Paper,                   // the model's own
  Close, Pane, Printer, Copies, Print, Cancel,                                  // through GTK only
};

// What the control an action names must be.
enum class ControlKind { None, PopUpMenu, CheckBox, Button, TabView, RadioGroup, Table, EditableField, Window };

// How an action's arguments follow its name.
enum class ArgumentForm {
  Words,           // a number of words
  AddressAndText,  // P.OUTLET, then after one space the rest verbatim (may be empty)
  Text,            // the rest after one space, verbatim, not empty
};

// One action of the table.
struct ActionEntry {
  ActionId id;
  const char* name;
  const char* arguments;  // as the help shows them ("P.OUTLET INDEX")
  ArgumentForm form;
  int least, most;        // with Words: how many words follow the name
  ControlKind control;    // what the first argument names (None: no control)
  const char* takes;      // with AddressAndText and Text: what a message says the action takes
  const char* modelHelp;  // null: not an action of the model
  const char* gtkHelp;    // null: not an action through GTK
};

// An action read against the table.
struct ParsedAction {
  const ActionEntry* entry = nullptr;
  std::string text;                // the action as given
  std::vector<std::string> words;  // the action split at white space; words[0] is the name
  std::string address;             // "P.OUTLET" of the control it names ("" for none)
  std::string verbatim;            // AddressAndText and Text: the text, verbatim
};

// Read `text` as an action of `performer`; false with a message when it is
// empty, names no action of the performer, or has the wrong arguments.
bool parseAction(const std::string& text, ActionPerformer performer, ParsedAction* action, std::string* error);

// The help text of the performer's actions, for --help.
std::string actionHelp(ActionPerformer performer);

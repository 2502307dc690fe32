/*
 * Parses action text against a fixed table and prints the help for it. Each ActionEntry gives the
 * name and an argument synopsis, plus how the arguments are read: separate words with a count
 * range, an address then free text, or free text alone. It also gives the control kind the address
 * must name and a help text per performer, where a null help means that performer lacks the
 * action. parseAction splits the text on whitespace, looks the name up for the performer, checks
 * the argument shape and fills the ParsedAction. actionHelp lays the same table out as aligned
 * help text.
 */
#include "action_table.h"

#include <sstream>

namespace {

using A = ActionId;
using C = ControlKind;
using F = ArgumentForm;

// Every action, in the order the help lists them. An action both performers
// know has both helps; "print" is two actions (a pane's shouldPrint, the
// dialog's Print button).
constexpr ActionEntry kActions[] = {
    {A::Select, "select", "P.OUTLET INDEX", F::Words, 2, 2, C::PopUpMenu, nullptr,
     "choose item INDEX of a pop-up menu (then its action runs)", "make row INDEX the combo box's active row"},
    {A::Check, "check", "P.OUTLET on|off", F::Words, 2, 2, C::CheckBox, nullptr, "set a check box as a click would",
     "click the check button unless it already is so"},
    {A::Click, "click", "P.OUTLET", F::Words, 1, 1, C::Button, nullptr, "click a push button or check box",
     "click the button"},
    {A::Tab, "tab", "P.OUTLET INDEX", F::Words, 2, 2, C::TabView, nullptr, "choose a tab of a tab view",
     "switch the notebook to page INDEX"},
    {A::Radio, "radio", "P.OUTLET ROW [COL]", F::Words, 2, 3, C::RadioGroup, nullptr,
     "click the radio cell at ROW (column COL, default 0)", "click the radio button of that cell"},
    {A::Row, "row", "P.OUTLET N", F::Words, 2, 2, C::Table, nullptr,
     "click row N of a table (-1: empty space); a click the\n"
     "table refuses changes nothing and is not an error",
     "press the mouse on row N of the tree view (-1: below the rows)"},
    {A::Cell, "cell", "P.OUTLET ROW COLUMN", F::Words, 3, 3, C::Table, nullptr,
     "click the check box in a table cell (COLUMN: identifier)",
     "toggle the check box cell of column COLUMN (identifier) in ROW"},
    {A::Type, "type", "P.OUTLET TEXT", F::AddressAndText, 0, 0, C::EditableField, "P.OUTLET and a text",
     "type TEXT (the rest of the action after one space, may be\n"
     "empty) into a text field, one keystroke per character;\n"
     "\\u{HEX} is any character, \\\\ a backslash",
     "focus the entry, insert TEXT a character at a time, leave it"},
    {A::Paste, "paste", "P.OUTLET TEXT", F::AddressAndText, 0, 0, C::EditableField, "P.OUTLET and a text",
     "paste TEXT into a text field as one change", "focus the entry, insert TEXT at once, leave it"},
    {A::Backspace, "backspace", "P.OUTLET [N]", F::Words, 1, 2, C::EditableField, nullptr,
     "press backspace N times (default 1) in a text field", "focus the entry, press backspace N times, leave it"},
    {A::Clear, "clear", "P.OUTLET", F::Words, 1, 1, C::EditableField, nullptr,
     "select all of a text field's text and delete it", "focus the entry, select all, press backspace, leave it"},
    {A::Choose, "choose", "PATH|cancel", F::Text, 0, 0, C::None, "a path or cancel",
     "the answer to the next open panel (when it runs)", nullptr},
    {A::State, "state", "", F::Words, 0, 0, C::None, nullptr,
     "print the state of every control now, as one line of JSON", nullptr},
    {A::Show, "show", "P", F::Words, 1, 1, C::None, nullptr, "the dialog shows pane P (willShow)", nullptr},
    {A::Hide, "hide", "P", F::Words, 1, 1, C::None, nullptr, "the dialog hides pane P (shouldHide)", nullptr},
    {A::Save, "save", "P", F::Words, 1, 1, C::None, nullptr, "saveValuesAndReturnError:", nullptr},
    {A::Restore, "restore", "P", F::Words, 1, 1, C::None, nullptr, "restoreValuesAndReturnError:", nullptr},
    {A::PrintPane, "print", "P", F::Words, 1, 1, C::None, nullptr, "shouldPrint", nullptr},
    {A::Paper, "paper", "NAME", F::Words, 1, 1, C::None, nullptr,
     "the user chooses another paper (a PPD page size name); every\n"
     "pane hears that the destination paper changed",
     nullptr},
    {A::Close, "close", "P.OUTLET", F::Words, 1, 1, C::Window, nullptr, nullptr, "the window's close box"},
    {A::Pane, "pane", "NAME|summary", F::Words, 1, 1, C::None, nullptr, nullptr,
     "the dialog's tab of pane NAME, or the Summary tab"},
    {A::Printer, "printer", "NAME", F::Words, 1, 1, C::None, nullptr, nullptr,
     "choose printer NAME (a CUPS queue) in the printer chooser"},
    {A::Copies, "copies", "N", F::Words, 1, 1, C::None, nullptr, nullptr, "set the number of copies"},
    {A::Print, "print", "", F::Words, 0, 0, C::None, nullptr, nullptr, "press Print"},
    {A::Cancel, "cancel", "", F::Words, 0, 0, C::None, nullptr, nullptr, "press Cancel"},
};

// What the model's help says after its actions.
const char kModelNotes[] =
    "P is a pane name (the bundle name without \"pane\": color); OUTLET is a control's outlet name,\n"
    "also of a control in a window of the pane. A disabled or hidden control (one in a closed\n"
    "window too) is refused. While a pane runs a window modally, the actions that follow go to\n"
    "that window until it closes; when they run out, it closes as with its close box (a cancel).\n"
    "Every text edit begins editing the field (caret at the end), then ends it.\n";

// Where an action's help starts on its line.
constexpr size_t kHelpColumn = 29;

// Picks the help column for the performer. Actions known to one performer only leave the other
// column null, as close and pane do for the model and choose and state do for GTK.
const char* helpOf(const ActionEntry& entry, ActionPerformer performer) {
  return performer == ActionPerformer::Model ? entry.modelHelp : entry.gtkHelp;
}

const ActionEntry* findEntry(const std::string& name, ActionPerformer performer) {
  // Returns the first entry whose name matches and that has help for this performer. This is how
  // the two "print" entries split: the model gets PrintPane (a pane's shouldPrint), and GTK gets
  // Print (the Print button).
  for (const ActionEntry& entry : kActions)
    if (name == entry.name && helpOf(entry, performer)) return &entry;
  return nullptr;
}

std::string argumentCount(const ActionEntry& entry) {
  // Gives "2" for select and "1 or 2" for backspace, as in "'backspace' takes 1 or 2 argument(s)".
  if (entry.least == entry.most) return std::to_string(entry.least);
  return std::to_string(entry.least) + " or " + std::to_string(entry.most);
}

}  // namespace

bool parseAction(const std::string& text, ActionPerformer performer, ParsedAction* action, std::string* error) {
  ParsedAction a;
  a.text = text;
  std::istringstream in(text);
  // Splitting on whitespace merges runs of spaces, so words suit only the Words form; the
  // free-text forms read the raw text again.
  for (std::string word; in >> word;) a.words.push_back(word);
  if (a.words.empty()) {
    *error = "empty action";
    return false;
  }
  a.entry = findEntry(a.words[0], performer);
  if (!a.entry) {
    *error = "unknown action '" + a.words[0] + "'";
    return false;
  }
  // The text after the name and one space.
  size_t afterName = text.find(a.words[0]) + a.words[0].size();
  std::string rest = afterName < text.size() ? text.substr(afterName + 1) : "";
  // Arguments are counted without the name, so "radio color.g 1 2" has 3, which is inside radio's
  // range of 2 to 3.
  const int arguments = static_cast<int>(a.words.size()) - 1;
  bool fits = true;
  switch (a.entry->form) {
    case ArgumentForm::Words:
      fits = arguments >= a.entry->least && arguments <= a.entry->most;
      // For an action on a control, the first argument is the address.
      if (a.entry->control != ControlKind::None && fits) a.address = a.words[1];
      break;
    case ArgumentForm::AddressAndText:
      // The address ends at the first space of rest, and verbatim is everything after that one
      // space, which may be empty or begin with spaces. With rest "color.name  hi", the address is
      // "color.name" and verbatim is " hi".
      a.address = rest.substr(0, rest.find(' '));
      a.verbatim = rest.size() > a.address.size() ? rest.substr(a.address.size() + 1) : "";
      fits = !a.address.empty();
      break;
    case ArgumentForm::Text:
      // choose keeps the whole of rest, spaces included, and requires it to be non-empty.
      a.verbatim = rest;
      fits = !rest.empty();
      break;
  }
  if (!fits) {
    // When an entry has its own takes text, that text describes the expected shape better than a
    // count does.
    std::string takes = a.entry->takes ? a.entry->takes : argumentCount(*a.entry) + " argument(s)";
    *error = "'" + a.words[0] + "' takes " + takes + ": " + text;
    return false;
  }
  *action = std::move(a);
  return true;
}

std::string actionHelp(ActionPerformer performer) {
  std::string out;
  for (const ActionEntry& entry : kActions) {
    const char* help = helpOf(entry, performer);
    if (!help) continue;
    // Joins the name and the synopsis, leaving out the space when the synopsis is empty, as for
    // state, print and cancel.
    std::string line = "  " + std::string(entry.name) + (*entry.arguments ? " " : "") + entry.arguments;
    // Pads the line to column 29, where the help starts, and a longer line still gets one space.
    // For example, "  select P.OUTLET INDEX" is 23 characters long and gets 6 spaces.
    line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
    // Each newline inside a help text is followed by 29 spaces, so continuation lines line up
    // under the first line.
    for (const char* c = help; *c; ++c) {
      line += *c;
      if (*c == '\n') line += std::string(kHelpColumn, ' ');
    }
    out += line + "\n";
  }
  // The notes follow only the model's list.
  if (performer == ActionPerformer::Model) out += kModelNotes;
  return out;
}

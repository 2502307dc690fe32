// The arguments of a user action read against the dialog: the control its
// address names, indices, on|off, radio cells, keystroke counts and typed
// text. Both performers (the model's and GTK's) read them here, so the same
// mistake gets the same message from either. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "action_table.h"
#include "pdk/toolkit.h"

class DialogScript;
struct LoadedPane;

// The control an action names, with its pane.
struct ActionControl {
  LoadedPane* pane = nullptr;
  pdk::ViewRef view;

  template <class T>
  T* as() const {
    return dynamic_cast<T*>(view.get());
  }
};

// The pane named `name`; null with a message when the dialog has none.
LoadedPane* findPane(DialogScript& dialog, const std::string& name, std::string* error);

// Resolve the action's address ("P.OUTLET") to a control of pane P of the
// kind the action acts on. False with a message when the address is
// malformed, names no pane or control, or a control of another kind.
// Whether the user can reach it is the performer's to check.
bool findActionControl(DialogScript& dialog, const ParsedAction& action, ActionControl* control, std::string* error);

// A whole number of at most six digits.
bool parseIndex(const std::string& text, int* out);
// An index among `count` things called `noun` ("item", "tab", "row") of the
// control `address`; false with a message when `text` is not an index or
// there is no such thing.
bool parseIndexBelow(const std::string& text, int count, const std::string& address, const std::string& noun,
                     int* out, std::string* error);

// The INDEX of a "select" action (an item of its pop-up menu) or a "tab"
// action (a tab of its tab view); false with a message.
bool parseChosenIndex(const ParsedAction& action, const ActionControl& control, int* index, std::string* error);
// The state a "check" action asks for; false with a message unless on or off.
bool parseOnOff(const ParsedAction& action, bool* on, std::string* error);
// The cell of a "radio" action (ROW [COL], column 0 by default), which
// `matrix` must have; false with a message.
bool parseRadioCell(const ParsedAction& action, const pdk::Matrix& matrix, int* row, int* column, std::string* error);
// The row of a "row" action: -1 (empty space below the rows) or a row of
// `table`; false with a message.
bool parseTableRow(const ParsedAction& action, const pdk::TableView& table, int* row, std::string* error);
// The row and check-box column of a "cell" action; false with a message.
bool parseCheckBoxCell(const ParsedAction& action, pdk::TableView& table, int* row, pdk::TableColumn** column,
                       std::string* error);
// How many keystrokes a "backspace" action asks for (1 by default); false
// with a message.
bool parseKeystrokeCount(const ParsedAction& action, int* count, std::string* error);
// The text a "type" or "paste" action inserts (see decodeTypedText); false
// with a message.
bool parseTypedText(const ParsedAction& action, std::string* text, std::string* error);

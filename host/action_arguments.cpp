/*
 * Reads a parsed action's arguments against the live dialog. findActionControl splits PANE.OUTLET,
 * finds the pane with findPane, searches the pane's scriptable views for the outlet, and checks
 * the view's class against the kind named in the action's table entry. The parse helpers turn the
 * remaining words into indices, states and cells, each bounded by the control's own counts. Every
 * failure writes a message to error and returns false or null.
 */
#include "action_arguments.h"

#include "dialog_script.h"
#include "text_actions.h"
#include "user_events.h"

namespace {

// What `view` would have to be for an action on a `kind` control; null when
// it is so.
const char* missingKind(ControlKind kind, pdk::View& view) {
  // Each case tests the view's dynamic type. A check box must also have the CheckBox style, and a
  // text field must also be editable, so a read-only TextField gets the narrower "an editable text
  // field" message.
  switch (kind) {
    case ControlKind::None: return nullptr;
    case ControlKind::PopUpMenu: return dynamic_cast<pdk::PopUpButton*>(&view) ? nullptr : "a pop-up menu";
    case ControlKind::CheckBox: {
      auto* button = dynamic_cast<pdk::Button*>(&view);
      return button && button->style() == pdk::Button::Style::CheckBox ? nullptr : "a check box";
    }
    case ControlKind::Button: return dynamic_cast<pdk::Button*>(&view) ? nullptr : "a button";
    case ControlKind::TabView: return dynamic_cast<pdk::TabView*>(&view) ? nullptr : "a tab view";
    case ControlKind::RadioGroup: return dynamic_cast<pdk::Matrix*>(&view) ? nullptr : "a radio group";
    case ControlKind::Table: return dynamic_cast<pdk::TableView*>(&view) ? nullptr : "a table";
    case ControlKind::EditableField: {
      auto* field = dynamic_cast<pdk::TextField*>(&view);
      if (!field) return "a text field";
      return field->isEditable() ? nullptr : "an editable text field";
    }
    case ControlKind::Window: return dynamic_cast<pdk::Window*>(&view) ? nullptr : "a window";
  }
  return nullptr;
}

}  // namespace

LoadedPane* findPane(DialogScript& dialog, const std::string& name, std::string* error) {
  for (LoadedPane& pane : dialog.panes())
    if (pane.name == name) return &pane;
  *error = "unknown pane '" + name + "'";
  return nullptr;
}

bool findActionControl(DialogScript& dialog, const ParsedAction& action, ActionControl* control, std::string* error) {
  const std::string& address = action.address;
  // Only the first dot splits the address, so "color.a.b" asks pane "color" for outlet "a.b".
  auto dot = address.find('.');
  if (dot == std::string::npos) {
    *error = "expected PANE.OUTLET, got '" + address + "'";
    return false;
  }
  LoadedPane* pane = findPane(dialog, address.substr(0, dot), error);
  if (!pane) return false;
  std::string outlet = address.substr(dot + 1);
  pdk::ViewRef view;
  // The views are fetched through dialog.call on the pane. The loop has no break, so when
  // identifiers repeat the last match wins.
  for (auto& v : dialog.call(*pane, [&] { return pane->panel->scriptableViews(); }))
    if (v->identifier == outlet) view = v;
  if (!view) {
    *error = "pane '" + pane->name + "' has no control '" + outlet + "'";
    return false;
  }
  if (const char* wanted = missingKind(action.entry->control, *view)) {
    *error = address + " is a " + view->kind() + ", not " + wanted;
    return false;
  }
  *control = ActionControl{pane, view};
  return true;
}

bool parseIndex(const std::string& text, int* out) {
  // A limit of six digits keeps stoi well inside int, with 999999 as the largest value. Signs,
  // spaces and the empty string are refused, so "-1" fails here.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stoi(text);
  return true;
}

bool parseIndexBelow(const std::string& text, int count, const std::string& address, const std::string& noun,
                     int* out, std::string* error) {
  if (!parseIndex(text, out)) {
    *error = "'" + text + "' is not " + (noun[0] == 'i' ? "an " : "a ") + noun + " index";
    return false;
  }
  // parseIndex cannot give a negative value, so only the upper bound needs a check. When count is
  // 0 every index fails; for example, row 0 of an empty table gives "has 0 rows, no row 0".
  if (*out >= count) {
    *error = address + " has " + std::to_string(count) + " " + noun + "s, no " + noun + " " + text;
    return false;
  }
  return true;
}

bool parseChosenIndex(const ParsedAction& action, const ActionControl& control, int* index, std::string* error) {
  // A control that is neither a pop-up nor a tab view counts as having zero tabs, so every index
  // fails on it.
  if (auto* popup = control.as<pdk::PopUpButton>())
    return parseIndexBelow(action.words[2], popup->numberOfItems(), action.address, "item", index, error);
  auto* tabs = control.as<pdk::TabView>();
  return parseIndexBelow(action.words[2], tabs ? tabs->numberOfTabViewItems() : 0, action.address, "tab", index,
                         error);
}

bool parseOnOff(const ParsedAction& action, bool* on, std::string* error) {
  const std::string& word = action.words[2];
  if (word != "on" && word != "off") {
    *error = "'" + action.words[0] + "' takes on or off, not '" + word + "'";
    return false;
  }
  *on = word == "on";
  return true;
}

bool parseRadioCell(const ParsedAction& action, const pdk::Matrix& matrix, int* row, int* column,
                    std::string* error) {
  const std::vector<std::string>& w = action.words;
  *column = 0;
  if (!parseIndex(w[2], row) || (w.size() == 4 && !parseIndex(w[3], column))) {
    *error = "'" + action.text.substr(action.text.find(w[2])) + "' is not a cell address";
    return false;
  }
  return hasCell(matrix, *row, *column, action.address, error);
}

bool parseTableRow(const ParsedAction& action, const pdk::TableView& table, int* row, std::string* error) {
  *row = -1;  // a click on empty space
  // "-1" is accepted before parseIndex runs, because parseIndex rejects signs, and the row keeps
  // the -1 set above.
  return action.words[2] == "-1" ||
         parseIndexBelow(action.words[2], table.numberOfRows(), action.address, "row", row, error);
}

bool parseCheckBoxCell(const ParsedAction& action, pdk::TableView& table, int* row, pdk::TableColumn** column,
                       std::string* error) {
  if (!parseIndexBelow(action.words[2], table.numberOfRows(), action.address, "row", row, error)) return false;
  *column = table.tableColumnWithIdentifier(action.words[3]);
  if (!*column) {
    *error = action.address + " has no column '" + action.words[3] + "'";
    return false;
  }
  return holdsCheckBoxes(**column, action.address, error);
}

bool parseKeystrokeCount(const ParsedAction& action, int* count, std::string* error) {
  *count = 1;
  // Only a third word replaces the default of 1, and a count of zero keystrokes is refused.
  if (action.words.size() == 3 && (!parseIndex(action.words[2], count) || *count == 0)) {
    *error = "'" + action.words[2] + "' is not a number of keystrokes";
    return false;
  }
  return true;
}

bool parseTypedText(const ParsedAction& action, std::string* text, std::string* error) {
  // Reads verbatim, which is the untokenised text after the address, so spaces inside TEXT
  // survive.
  return decodeTypedText(action.verbatim, text, error);
}

/*
 * Carries out one parsed --do action on a DialogScript's panes the way a user would. runAction
 * parses the text and dispatches on the action's id. Control actions first find the addressed
 * control and check that the user can reach it, then hand it to the user_events helpers, whose
 * changes run through the dialog's call for that pane. Pane-level actions call the panel directly,
 * and paper, open-panel and state actions go to the dialog or to standard output.
 */
#include "script_actions.h"

#include <iostream>

#include "action_arguments.h"
#include "dialog_script.h"
#include "json_report.h"
#include "text_actions.h"
#include "user_events.h"

namespace {

// The control `a` names, when the user can reach it.
bool findReachable(DialogScript& dialog, const ParsedAction& a, ActionControl* control, std::string* error) {
  // This short-circuits, so the reachability check runs only once the control was found and filled
  // in.
  return findActionControl(dialog, a, control, error) && isReachable(*control->view, a.address, error);
}

UserTarget userTarget(DialogScript& dialog, const ActionControl& control, const ParsedAction& a) {
  return UserTarget{dialog, *control.pane, a.address};
}

bool notBlockedByAModalWindow(std::string* error) {
  if (pdk::Window* modal = pdk::Application::shared().modalWindow()) {
    *error = "the dialog is blocked by the modal window '" + modal->title() + "'";
    return false;
  }
  return true;
}

// show, hide, save, restore and print: the dialog calls into pane P.
bool panelCall(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  LoadedPane* pane = findPane(dialog, a.words[1], error);
  // Pane calls check only for a modal window; control actions get the fuller test of isReachable.
  if (!pane || !notBlockedByAModalWindow(error)) return false;
  if (a.entry->id == ActionId::PrintPane) {
    // PrintPane is handed to the dialog's shouldPrint instead of the switch below.
    dialog.shouldPrint(*pane);
    return true;
  }
  dialog.call(*pane, [&] {
    std::string ignored;
    switch (a.entry->id) {
      case ActionId::Show: pane->panel->willShow(); break;
      case ActionId::Hide: pane->panel->shouldHide(); break;
      // The error texts of save and restore are dropped, so the action succeeds whatever the pane
      // answers.
      case ActionId::Save: pane->panel->saveValuesAndReturnError(&ignored); break;
      case ActionId::Restore: pane->panel->restoreValuesAndReturnError(&ignored); break;
      default: break;
    }
  });
  return true;
}

bool changePaper(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  if (!notBlockedByAModalWindow(error)) return false;
  if (!dialog.changePaper) {
    *error = "this dialog cannot change the paper";
    return false;
  }
  if (!dialog.changePaper(a.words[1], error)) return false;
  // The notification is posted only after the host accepted the paper; a refused name posts
  // nothing.
  pdk::NotificationCenter::defaultCenter().post(pdk::kPMPrintDestinationPaperDidChangeNotification, nullptr);
  return true;
}

// select and tab: choose item or tab INDEX.
bool chooseIndex(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  ActionControl c;
  int index = 0;
  if (!findReachable(dialog, a, &c, error) || !parseChosenIndex(a, c, &index, error)) return false;
  // A control that is not a pop-up button is used as a tab view.
  if (auto* popup = c.as<pdk::PopUpButton>()) return userSelectItem(userTarget(dialog, c, a), *popup, index, error);
  return userSelectTab(userTarget(dialog, c, a), *c.as<pdk::TabView>(), index, error);
}

bool clickButton(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  ActionControl c;
  if (!findReachable(dialog, a, &c, error)) return false;
  auto* button = c.as<pdk::Button>();
  if (a.entry->id == ActionId::Check) {
    bool on = false;
    if (!parseOnOff(a, &on, error)) return false;
    // For "check", the wanted state is compared with the current one: asking for on when the state
    // is already 1 returns true with no click and no action sent.
    if (button->state() == (on ? 1 : 0)) return true;  // already so: the user does not click
  }
  return userClickButton(userTarget(dialog, c, a), *button, error);
}

bool clickRadio(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  ActionControl c;
  if (!findReachable(dialog, a, &c, error)) return false;
  auto* matrix = c.as<pdk::Matrix>();
  int row = 0, column = 0;
  return parseRadioCell(a, *matrix, &row, &column, error) &&
         userClickRadio(userTarget(dialog, c, a), *matrix, row, column, error);
}

bool clickRow(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  ActionControl c;
  if (!findReachable(dialog, a, &c, error)) return false;
  auto* table = c.as<pdk::TableView>();
  int row = -1;
  return parseTableRow(a, *table, &row, error) && userClickRow(userTarget(dialog, c, a), *table, row, error);
}

bool clickCell(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  ActionControl c;
  if (!findReachable(dialog, a, &c, error)) return false;
  auto* table = c.as<pdk::TableView>();
  int row = 0;
  pdk::TableColumn* column = nullptr;
  return parseCheckBoxCell(a, *table, &row, &column, error) &&
         userClickCheckBoxCell(userTarget(dialog, c, a), *table, *column, row, error);
}

// type, paste, backspace and clear: one edit of a text field.
bool editText(DialogScript& dialog, const ParsedAction& a, std::string* error) {
  const ActionId id = a.entry->id;
  const bool typing = id == ActionId::Type || id == ActionId::Paste;
  std::string text;
  int count = 1;
  ActionControl c;
  // The arguments are parsed before the control is looked up, so a malformed action is reported
  // even when the control is missing.
  if (!(typing ? parseTypedText(a, &text, error) : parseKeystrokeCount(a, &count, error)) ||
      !findReachable(dialog, a, &c, error))
    return false;
  auto* field = c.as<pdk::TextField>();
  return userEditText(userTarget(dialog, c, a), *field, [&](pdk::FieldEditor& editor) {
    switch (id) {
      case ActionId::Paste: editor.insertText(text); break;
      case ActionId::Type:
        // Typing sends one keystroke at a time and stops as soon as the field leaves editing,
        // dropping any later keys. Paste, by contrast, inserts the whole text at once.
        for (const std::string& key : keystrokes(text)) {
          if (!field->isEditing()) break;
          editor.insertText(key);
        }
        break;
      case ActionId::Clear:
        editor.selectAll();
        editor.deleteBackward();
        break;
      default:
        // Backspace deletes `count` times, also stopping once editing ends.
        for (int i = 0; i < count && field->isEditing(); ++i) editor.deleteBackward();
    }
  }, error);
}

}  // namespace

bool runAction(const std::string& text, DialogScript& dialog, std::string* error) {
  ParsedAction a;
  if (!parseAction(text, ActionPerformer::Model, &a, error)) return false;
  switch (a.entry->id) {
    case ActionId::Select:
    case ActionId::Tab: return chooseIndex(dialog, a, error);
    case ActionId::Check:
    case ActionId::Click: return clickButton(dialog, a, error);
    case ActionId::Radio: return clickRadio(dialog, a, error);
    case ActionId::Row: return clickRow(dialog, a, error);
    case ActionId::Cell: return clickCell(dialog, a, error);
    case ActionId::Type:
    case ActionId::Paste:
    case ActionId::Backspace:
    case ActionId::Clear: return editText(dialog, a, error);
    case ActionId::Choose:
      // The word "cancel" dismisses the open panel with no file; any other text is chosen as
      // given.
      dialog.chooseForOpenPanel(a.verbatim == "cancel" ? std::nullopt : std::optional<std::string>(a.verbatim));
      return true;
    case ActionId::State:
      std::cout << stateReport(dialog).dump() << std::endl;
      return true;
    case ActionId::Show:
    case ActionId::Hide:
    case ActionId::Save:
    case ActionId::Restore:
    case ActionId::PrintPane: return panelCall(dialog, a, error);
    case ActionId::Paper: return changePaper(dialog, a, error);
    case ActionId::Close:
    case ActionId::Pane:
    case ActionId::Printer:
    case ActionId::Copies:
    case ActionId::Print:
    case ActionId::Cancel: break;  // GTK's own: parseAction does not give them to the model
  }
  *error = "unknown action '" + a.words[0] + "'";
  return false;
}

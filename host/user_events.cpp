/*
 * Performs single user gestures on pane controls after checking that a user could make them. Each
 * user* function first runs isReachable and its own range or kind checks, filling `error` and
 * changing nothing when one fails. Only then does it change the control and send its action,
 * inside the dialog's call for the target pane.
 */
#include "user_events.h"

#include "dialog_script.h"
#include "text_actions.h"

bool isReachable(const pdk::View& view, const std::string& address, std::string* error) {
  // The checks run in this order, so a hidden control behind a modal window is reported as hidden.
  if (view.isHiddenOrHasHiddenAncestor()) {
    *error = address + " is hidden";
    return false;
  }
  // A modal window blocks every view outside its own subtree.
  if (pdk::Window* modal = pdk::Application::shared().modalWindow(); modal && !view.isDescendantOf(modal)) {
    *error = address + " is behind the modal window '" + modal->title() + "'";
    return false;
  }
  // Views that are not controls have no enabled state and pass this test.
  if (auto* control = dynamic_cast<const pdk::Control*>(&view); control && !control->isEnabled()) {
    *error = address + " is disabled";
    return false;
  }
  return true;
}

bool hasCell(const pdk::Matrix& matrix, int row, int column, const std::string& address, std::string* error) {
  if (matrix.cellAtRow(row, column)) return true;
  *error = address + " has " + std::to_string(matrix.numberOfRows()) + " x " + std::to_string(matrix.numberOfColumns()) +
           " cells, no cell " + std::to_string(row) + "," + std::to_string(column);
  return false;
}

bool holdsCheckBoxes(const pdk::TableColumn& column, const std::string& address, std::string* error) {
  if (column.kind() == pdk::CellKind::CheckBox) return true;
  *error = "column '" + column.identifier() + "' of " + address + " holds no check boxes";
  return false;
}

bool userSelectItem(const UserTarget& target, pdk::PopUpButton& popup, int index, std::string* error) {
  if (!isReachable(popup, target.address, error)) return false;
  if (!popup.itemAtIndex(index)) {
    *error = target.address + " has no item " + std::to_string(index);
    return false;
  }
  // A disabled item is refused only when the pop-up does not enable its items itself.
  if (!popup.itemAtIndex(index)->enabled && !popup.autoenablesItems) {
    *error = "item " + std::to_string(index) + " of " + target.address + " is disabled";
    return false;
  }
  target.dialog.call(target.pane, [&] {
    popup.selectItemAtIndex(index);
    popup.sendAction();
  });
  return true;
}

bool userClickButton(const UserTarget& target, pdk::Button& button, std::string* error) {
  if (!isReachable(button, target.address, error)) return false;
  target.dialog.call(target.pane, [&] {
    // Check boxes and other non-push styles flip before the action is sent: state 1 becomes 0 and
    // any other state becomes 1. A push button only sends its action.
    if (button.style() != pdk::Button::Style::Push) button.setState(button.state() == 1 ? 0 : 1);
    button.sendAction();
  });
  return true;
}

bool userSelectTab(const UserTarget& target, pdk::TabView& tabs, int index, std::string* error) {
  if (!isReachable(tabs, target.address, error)) return false;
  if (index < 0 || index >= tabs.numberOfTabViewItems()) {
    *error = target.address + " has no tab " + std::to_string(index);
    return false;
  }
  target.dialog.call(target.pane, [&] {
    tabs.selectTabViewItemAtIndex(index);
    // The tab view's handler, when set, is called with no item.
    if (tabs.onSelect) tabs.onSelect(nullptr);
  });
  return true;
}

bool userClickRadio(const UserTarget& target, pdk::Matrix& matrix, int row, int column, std::string* error) {
  if (!isReachable(matrix, target.address, error)) return false;
  if (!hasCell(matrix, row, column, target.address, error)) return false;
  if (!matrix.cellAtRow(row, column)->isEnabled()) {
    *error = "cell " + std::to_string(row) + "," + std::to_string(column) + " of " + target.address + " is disabled";
    return false;
  }
  target.dialog.call(target.pane, [&] { matrix.clickCellAtRow(row, column); });
  return true;
}

bool userClickRow(const UserTarget& target, pdk::TableView& table, int row, std::string* error) {
  if (!isReachable(table, target.address, error)) return false;
  target.dialog.call(target.pane, [&] { table.clickRow(row); });
  return true;
}

bool userClickCheckBoxCell(const UserTarget& target, pdk::TableView& table, pdk::TableColumn& column, int row,
                           std::string* error) {
  if (!isReachable(table, target.address, error)) return false;
  if (!holdsCheckBoxes(column, target.address, error)) return false;
  // Rows are checked against the table's current row count, so valid rows run from 0 through
  // numberOfRows - 1.
  if (row < 0 || row >= table.numberOfRows()) {
    *error = target.address + " has " + std::to_string(table.numberOfRows()) + " rows, no row " +
             std::to_string(row);
    return false;
  }
  target.dialog.call(target.pane, [&] { table.clickCheckBox(&column, row); });
  return true;
}

bool userEditText(const UserTarget& target, pdk::TextField& field,
                  const std::function<void(pdk::FieldEditor&)>& keys, std::string* error) {
  if (!isReachable(field, target.address, error)) return false;
  if (!field.isEditable()) {
    *error = target.address + " is a " + field.kind() + ", not an editable text field";
    return false;
  }
  target.dialog.call(target.pane, [&] { editField(field, keys); });
  return true;
}

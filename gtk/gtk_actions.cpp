/*
 * Performs one parsed user action on the GTK widget that mirrors the named control, so the
 * widget's own signal handlers carry the change to the model as a user's input would. runGtkAction
 * parses the text, and perform dispatches on the action's id to one helper. Most helpers first
 * call findWidget, which resolves the control in the session's dialog and finds its mirror's
 * widget. It refuses the widget unless it is mapped, sensitive and of the wanted GType. Helpers
 * report failure with false and a message, and after a success runGtkAction drains pending GTK
 * events.
 */
#include "gtk_actions.h"

#include "action_arguments.h"
#include "dialog_options.h"
#include "print_dialog_window.h"
#include "text_actions.h"
#include "view_mirror.h"

namespace {

// The widget of the control an action names.
struct WidgetTarget {
  // The control that findActionControl resolves; its pane name and view lead to the mirror.
  ActionControl control;
  // Stays null until findWidget finds a mirror that has a widget.
  GtkWidget* widget = nullptr;
};

// The widget of the control `a` names, when the user can reach it on
// screen and GTK calls it a `type`.
bool findWidget(PrintDialogWindow& dialog, const ParsedAction& a, GType type, WidgetTarget* target,
                std::string* error) {
  // The model resolves the address first, so a bad address fails with its own message before any
  // widget is looked at.
  if (!findActionControl(dialog.session().dialog(), a, &target->control, error)) return false;
  PaneMirror* pane = dialog.mirror(target->control.pane->name);
  ViewMirror* mirror = pane ? pane->find(target->control.view.get()) : nullptr;
  target->widget = mirror ? mirror->widget() : nullptr;
  // The checks run in order (on screen, then sensitive, then type), so the first that fails names
  // the error; an unmapped widget counts as not on screen, like a missing one.
  if (!target->widget || !gtk_widget_get_mapped(target->widget)) {
    *error = a.address + " has no widget on screen";
    return false;
  }
  if (!gtk_widget_is_sensitive(target->widget)) {
    *error = a.address + "'s widget is insensitive";
    return false;
  }
  // g_type_is_a accepts subtypes, so a check button passes a request for GTK_TYPE_BUTTON.
  if (!g_type_is_a(G_OBJECT_TYPE(target->widget), type)) {
    *error = a.address + "'s widget is a " + G_OBJECT_TYPE_NAME(target->widget) + ", not a " + g_type_name(type);
    return false;
  }
  return true;
}

// Sends a focus-in or focus-out event to widget. The window is referenced because gdk_event_free
// releases the event's window; a widget without a GdkWindow sends the event with none.
void sendFocus(GtkWidget* widget, bool in) {
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  event->focus_change.in = in;
  event->focus_change.window = gtk_widget_get_window(widget);
  if (event->focus_change.window) g_object_ref(event->focus_change.window);
  gtk_widget_send_focus_change(widget, event);
  gdk_event_free(event);
}

// A press of the first mouse button at (x, y) of `window`, delivered to
// `widget` as GTK delivers one.
void pressMouse(GtkWidget* widget, GdkWindow* window, double x, double y) {
  GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
  // Referenced for the same reason: gdk_event_free drops the event's reference to its window.
  event->button.window = GDK_WINDOW(g_object_ref(window));
  event->button.x = x;
  event->button.y = y;
  event->button.button = GDK_BUTTON_PRIMARY;
  event->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(widget))));
  // gtk_widget_event hands the event straight to widget, not through the main loop's routing of
  // events to windows.
  gtk_widget_event(widget, event);
  gdk_event_free(event);
}

// select and tab: the combo box's row or the notebook's page INDEX.
bool setActiveIndex(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  // Only Select and Tab come here from perform, so anything but Select means a notebook.
  const bool select = a.entry->id == ActionId::Select;
  WidgetTarget t;
  int index = 0;
  // parseChosenIndex checks INDEX against the model control, so it runs only after findWidget has
  // filled t.control.
  if (!findWidget(dialog, a, select ? GTK_TYPE_COMBO_BOX : GTK_TYPE_NOTEBOOK, &t, error) ||
      !parseChosenIndex(a, t.control, &index, error))
    return false;
  // Setting the active row emits the combo box's "changed", and setting the page emits the
  // notebook's "switch-page", as a user's choice does.
  if (select) gtk_combo_box_set_active(GTK_COMBO_BOX(t.widget), index);
  else gtk_notebook_set_current_page(GTK_NOTEBOOK(t.widget), index);
  return true;
}

bool clickButton(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  WidgetTarget t;
  // Check and Click share this path; Check accepts only check buttons, while Click accepts any
  // button, subtypes included.
  const bool check = a.entry->id == ActionId::Check;
  if (!findWidget(dialog, a, check ? GTK_TYPE_CHECK_BUTTON : GTK_TYPE_BUTTON, &t, error)) return false;
  if (check) {
    bool on = false;
    if (!parseOnOff(a, &on, error)) return false;
    // A check button already in the wanted state is left alone, since a click would flip it; for
    // example, "on" with the box already on returns true without a click.
    if (static_cast<bool>(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(t.widget))) == on) return true;
  }
  gtk_button_clicked(GTK_BUTTON(t.widget));
  return true;
}

bool clickRadioButton(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  WidgetTarget t;
  int row = 0, column = 0;
  if (!findWidget(dialog, a, GTK_TYPE_GRID, &t, error) ||
      !parseRadioCell(a, *t.control.as<pdk::Matrix>(), &row, &column, error))
    return false;
  // gtk_grid_get_child_at takes the column before the row, the reverse of parseRadioCell's
  // outputs.
  GtkWidget* button = gtk_grid_get_child_at(GTK_GRID(t.widget), column, row);
  if (!button || !GTK_IS_RADIO_BUTTON(button)) {
    *error = a.address + " has no radio button at " + std::to_string(row) + "," + std::to_string(column);
    return false;
  }
  // findWidget checked only the grid, so each button's own sensitivity is checked here.
  if (!gtk_widget_is_sensitive(button)) {
    *error = "the radio button at " + a.words[2] + " of " + a.address + " is insensitive";
    return false;
  }
  gtk_button_clicked(GTK_BUTTON(button));
  return true;
}

// The tree view inside a table's scrolled window.
GtkTreeView* treeOf(const WidgetTarget& t) { return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(t.widget))); }

bool pressRow(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  WidgetTarget t;
  int row = -1;
  if (!findWidget(dialog, a, GTK_TYPE_SCROLLED_WINDOW, &t, error) ||
      !parseTableRow(a, *t.control.as<pdk::TableView>(), &row, error))
    return false;
  // The mirror's widget is a scrolled window, and the tree view is its single child.
  GtkTreeView* tree = treeOf(t);
  int rows = gtk_tree_model_iter_n_children(gtk_tree_view_get_model(tree), nullptr);
  // Press in the middle of the row's last column that is not a check box
  // (a press on a check box toggles it), or just below the last row.
  GtkTreeViewColumn* column = nullptr;
  // Walks every column and keeps the last one whose first cell renderer is not a toggle; a column
  // with no cells is passed over.
  for (int c = 0; GtkTreeViewColumn* candidate = gtk_tree_view_get_column(tree, c); ++c) {
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(candidate));
    if (cells && !GTK_IS_CELL_RENDERER_TOGGLE(cells->data)) column = candidate;
    g_list_free(cells);
  }
  GdkRectangle area{0, 0, 0, 0};
  if (rows > 0) {
    // For row -1 the last row's area is the base for pressing below it; with no rows the area
    // stays all zero.
    GtkTreePath* path = gtk_tree_path_new_from_indices(row >= 0 ? row : rows - 1, -1);
    gtk_tree_view_get_cell_area(tree, path, column, &area);
    gtk_tree_path_free(path);
  }
  GdkWindow* bin = gtk_tree_view_get_bin_window(tree);
  // A row is pressed at its vertical middle. For row -1 the press lands 2 pixels below the last
  // row: a last row at y 80 with height 20 gives y 102. With no rows, y is 2.
  double y = row >= 0 ? area.y + area.height / 2.0 : area.y + area.height + 2;
  // A press at or past the bin window's height would fall outside the tree, so the action fails
  // instead.
  if (y >= gdk_window_get_height(bin)) {
    *error = a.address + "'s tree view has no empty space below its rows";
    return false;
  }
  // The coordinates are in the bin window, where gtk_tree_view_get_cell_area reports them, and the
  // press goes to the tree view itself.
  pressMouse(GTK_WIDGET(tree), bin, area.x + area.width / 2.0, y);
  return true;
}

bool toggleCell(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  WidgetTarget t;
  int row = 0;
  pdk::TableColumn* modelColumn = nullptr;
  if (!findWidget(dialog, a, GTK_TYPE_SCROLLED_WINDOW, &t, error) ||
      !parseCheckBoxCell(a, *t.control.as<pdk::TableView>(), &row, &modelColumn, error))
    return false;
  GtkTreeView* tree = treeOf(t);
  // Finds the tree column whose "pdk-column-id" data equals the model column's identifier; the
  // first match ends the search either way.
  for (int c = 0; GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, c); ++c) {
    const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(column), "pdk-column-id"));
    if (!id || modelColumn->identifier() != id) continue;
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    GtkCellRenderer* renderer = cells ? GTK_CELL_RENDERER(cells->data) : nullptr;
    g_list_free(cells);
    // Only the column's first renderer counts; if it is not a toggle, the loop stops and the error
    // below is reported.
    if (!renderer || !GTK_IS_CELL_RENDERER_TOGGLE(renderer)) break;
    // "toggled" takes the row's tree path as a string, for example "3" for row 3, as a click on
    // the box would emit it.
    g_signal_emit_by_name(renderer, "toggled", std::to_string(row).c_str());
    return true;
  }
  *error = a.address + "'s tree view shows no check boxes in column '" + modelColumn->identifier() + "'";
  return false;
}

bool editEntry(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  const ActionId id = a.entry->id;
  WidgetTarget t;
  if (!findWidget(dialog, a, GTK_TYPE_ENTRY, &t, error)) return false;
  std::string text;
  int count = 1;
  // Type and Paste read text; Backspace and Clear read a keystroke count, which starts at 1.
  const bool typing = id == ActionId::Type || id == ActionId::Paste;
  if (typing ? !parseTypedText(a, &text, error) : !parseKeystrokeCount(a, &count, error)) return false;
  GtkWidget* entry = t.widget;
  // The edits happen between focus in and out, so the entry goes through the same focus changes as
  // when a user types into it.
  sendFocus(entry, true);
  if (id == ActionId::Type) {
    // Type inserts one keystroke at a time, so the entry's handlers run once per key, while Paste
    // below inserts the whole text in one insertion.
    for (const std::string& key : keystrokes(text)) g_signal_emit_by_name(entry, "insert-at-cursor", key.c_str());
  } else if (id == ActionId::Paste) {
    g_signal_emit_by_name(entry, "insert-at-cursor", text.c_str());
  } else {
    // Clear first selects the whole text, so the first backspace deletes the selection.
    if (id == ActionId::Clear) gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
    for (int i = 0; i < count; ++i) g_signal_emit_by_name(entry, "backspace");
  }
  sendFocus(entry, false);
  return true;
}

bool closeWindow(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  WidgetTarget t;
  if (!findWidget(dialog, a, GTK_TYPE_WINDOW, &t, error)) return false;
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  // The delete event goes to the window's GdkWindow. gtk_main_do_event routes it to the widget
  // there, which emits "delete-event", and send_event marks it as synthesized.
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(t.widget)));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
  return true;
}

bool pressDialogButton(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  // Only Print and Cancel reach here, and anything but Print presses Cancel. These buttons are the
  // dialog's own rather than a pane control, so findWidget is not used.
  GtkButton* button = a.entry->id == ActionId::Print ? dialog.printButton() : dialog.cancelButton();
  if (!gtk_widget_is_sensitive(GTK_WIDGET(button)) || !gtk_widget_get_mapped(GTK_WIDGET(button))) {
    *error = "the " + a.words[0] + " button cannot be pressed now";
    return false;
  }
  gtk_button_clicked(button);
  return true;
}

bool showTab(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  // tabOf gives -1 for a name that is neither the summary tab nor a pane with a widget.
  int page = dialog.tabOf(a.words[1]);
  if (page < 0) {
    *error = "the dialog has no tab for '" + a.words[1] + "'";
    return false;
  }
  gtk_notebook_set_current_page(dialog.tabs(), page);
  return true;
}

bool choosePrinter(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  // gtk_combo_box_set_active_id returns false when no entry has this id; a real change reaches
  // onPrinterChanged through "changed".
  if (gtk_combo_box_set_active_id(dialog.printerChooser(), a.words[1].c_str())) return true;
  *error = "the printer chooser has no printer '" + a.words[1] + "'";
  return false;
}

bool setCopies(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  // A 0 from copiesValue is taken as text that is not a count from 1 to kMaxCopies.
  int copies = copiesValue(a.words[1]);
  if (copies == 0) {
    *error = "'" + a.words[1] + "' is not a number of copies from 1 to " + std::to_string(kMaxCopies);
    return false;
  }
  gtk_spin_button_set_value(dialog.copiesButton(), copies);
  return true;
}

// Maps each action id to its helper; ids listed as the model's own fall through to the
// unknown-action error.
bool perform(PrintDialogWindow& dialog, const ParsedAction& a, std::string* error) {
  switch (a.entry->id) {
    case ActionId::Select:
    case ActionId::Tab: return setActiveIndex(dialog, a, error);
    case ActionId::Check:
    case ActionId::Click: return clickButton(dialog, a, error);
    case ActionId::Radio: return clickRadioButton(dialog, a, error);
    case ActionId::Row: return pressRow(dialog, a, error);
    case ActionId::Cell: return toggleCell(dialog, a, error);
    case ActionId::Type:
    case ActionId::Paste:
    case ActionId::Backspace:
    case ActionId::Clear: return editEntry(dialog, a, error);
    case ActionId::Close: return closeWindow(dialog, a, error);
    case ActionId::Print:
    case ActionId::Cancel: return pressDialogButton(dialog, a, error);
    case ActionId::Pane: return showTab(dialog, a, error);
    case ActionId::Printer: return choosePrinter(dialog, a, error);
    case ActionId::Copies: return setCopies(dialog, a, error);
    case ActionId::Choose:
    case ActionId::State:
    case ActionId::Show:
    case ActionId::Hide:
    case ActionId::Save:
    case ActionId::Restore:
    case ActionId::PrintPane:
    case ActionId::Paper: break;  // the model's own: parseAction does not give them to GTK
  }
  *error = "unknown action '" + a.words[0] + "'";
  return false;
}

}  // namespace

bool runGtkAction(const std::string& action, PrintDialogWindow& dialog, std::string* error) {
  ParsedAction a;
  // With the Gtk performer, parseAction checks the action against the GTK table, and a parse
  // failure skips perform. After a success, the drain below is capped at 100 non-blocking
  // iterations, so a steady stream of events cannot hold it forever.
  if (!parseAction(action, ActionPerformer::Gtk, &a, error) || !perform(dialog, a, error)) return false;
  // Let GTK finish what the event started (layout, pending signals).
  for (int i = 0; i < 100 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
  return true;
}

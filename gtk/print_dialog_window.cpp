/*
 * Builds and runs the dialog's GTK window: a printer chooser and copies spin button on top, a
 * notebook with one tab per pane view plus a Summary tab kept last, and Cancel and Print buttons.
 * open fills the chooser and calls openPrinter, which replaces the PrinterSession and rebuilds one
 * PaneMirror per pane. Signal handlers ignore changes made while mirrorIsSyncing() is true, which
 * SyncScope sets around programmatic changes. Cancel, closing the window and a completed print set
 * outcome_, which main's loop watches.
 */
#include "print_dialog_window.h"

#include <cstdio>

#include "dialog_options.h"
#include "queue_list.h"
#include "summary_rows.h"
#include "sync_guard.h"
#include "view_mirror.h"
#include "window_drawing.h"

namespace {

// How long showing the dialog may take until it is drawn.
constexpr std::chrono::seconds kDrawLimit{10};
// The name that showTab and tabOf accept for the Summary tab, which is the notebook's last page.
constexpr const char* kSummaryTab = "summary";

// Column indexes of the summary list store, matching the order of its three string columns and
// their titles.
enum { kSummaryPane, kSummaryItem, kSummaryValue };

// The chooser's entry for a PPD file opened without CUPS.
std::string ppdEntryId(const std::string& path) { return "ppd:" + path; }

}  // namespace

// build runs in the constructor, so every widget pointer is set before open or any handler uses
// it.
PrintDialogWindow::PrintDialogWindow(Config config, PrintDocuments& documents)
    : config_(std::move(config)), documents_(documents), frontEnd_(config_.batch),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
  build();
}

// The mirrors go first because they were built on the session's dialog and panes, then the session
// goes. The window is destroyed last, since onDelete never lets GTK destroy it.
PrintDialogWindow::~PrintDialogWindow() {
  closePanes();
  session_.reset();
  gtk_widget_destroy(window_);
}

void PrintDialogWindow::build() {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, "Print");
  gtk_window_set_resizable(window, FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(window), 12);
  // onDelete only records a cancel, and the window survives until the destructor.
  g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), this);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
  gtk_container_add(GTK_CONTAINER(window), column);

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), gtk_label_new("Printer:"), FALSE, FALSE, 0);
  printers_ = gtk_combo_box_text_new();
  gtk_widget_set_size_request(printers_, 280, -1);
  // onPrinterChanged reopens the session for the queue chosen here.
  g_signal_connect(printers_, "changed", G_CALLBACK(onPrinterChanged), this);
  gtk_box_pack_start(GTK_BOX(row), printers_, FALSE, FALSE, 0);
  // The spin button's range is 1 to kMaxCopies, so setting the config's copies clamps them into
  // that range.
  copies_ = gtk_spin_button_new_with_range(1, kMaxCopies, 1);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(copies_), config_.copies);
  gtk_box_pack_end(GTK_BOX(row), copies_, FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(row), gtk_label_new("Copies:"), FALSE, FALSE, 0);

  tabs_ = gtk_notebook_new();
  gtk_box_pack_start(GTK_BOX(column), tabs_, TRUE, TRUE, 0);
  summaryRows_ = gtk_list_store_new(3, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  summary_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(summaryRows_));
  // The tree view now holds the store; summaryRows_ stays a borrowed pointer that is valid while
  // summary_ lives.
  g_object_unref(summaryRows_);
  const char* titles[] = {"Pane", "Setting", "Value"};
  for (int i = 0; i < 3; ++i)
    gtk_tree_view_append_column(GTK_TREE_VIEW(summary_), gtk_tree_view_column_new_with_attributes(
                                                             titles[i], gtk_cell_renderer_text_new(), "text", i, nullptr));
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scrolled), summary_);
  // Summary is appended before any pane, and openPrinter inserts panes in front of it, so it stays
  // last.
  gtk_notebook_append_page(GTK_NOTEBOOK(tabs_), scrolled, gtk_label_new("Summary"));
  // Connected after the Summary page is added, so adding that first page does not reach
  // onSwitchTab.
  g_signal_connect(tabs_, "switch-page", G_CALLBACK(onSwitchTab), this);

  GtkWidget* buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_END);
  gtk_box_set_spacing(GTK_BOX(buttons), 8);
  gtk_box_pack_start(GTK_BOX(column), buttons, FALSE, FALSE, 0);
  cancel_ = gtk_button_new_with_label("Cancel");
  print_ = gtk_button_new_with_label("Print");
  gtk_style_context_add_class(gtk_widget_get_style_context(print_), GTK_STYLE_CLASS_SUGGESTED_ACTION);
  g_signal_connect(cancel_, "clicked", G_CALLBACK(onCancel), this);
  g_signal_connect(print_, "clicked", G_CALLBACK(onPrint), this);
  gtk_container_add(GTK_CONTAINER(buttons), cancel_);
  gtk_container_add(GTK_CONTAINER(buttons), print_);
  // The dialog's own widgets; the panes' widgets are shown or hidden by
  // their mirrors, as the panes' views are.
  gtk_widget_show_all(column);
}

bool PrintDialogWindow::open(std::string* error) {
  // While this scope lives mirrorIsSyncing() is true, so the "changed" signals caused by filling
  // the chooser do not reopen the printer through onPrinterChanged.
  SyncScope filling;
  GtkComboBoxText* chooser = GTK_COMBO_BOX_TEXT(printers_);
  PrinterSource source = config_.printer;
  if (!source.ppd.empty()) {
    // A PPD file without CUPS: the only printer there is.
    currentPrinter_ = ppdEntryId(source.ppd);
    // The shown text is the printer id read from the PPD; the entry's id is the "ppd:" form.
    gtk_combo_box_text_append(chooser, currentPrinter_.c_str(), (printerIdOfPPD(source.ppd) + " (PPD file)").c_str());
  } else {
    std::vector<QueueEntry> queues;
    if (!listCupsQueues(&queues, error)) return false;
    std::string wanted = source.queue;
    for (const QueueEntry& queue : queues) {
      gtk_combo_box_text_append(chooser, queue.name.c_str(), queue.name.c_str());
      // Without --queue the server's default queue is wanted; with --queue that name stays, even
      // if the list lacks it.
      if (source.queue.empty() && queue.isDefault) wanted = queue.name;
    }
    // With neither --queue nor a default, the first listed queue is taken; for example, queues a
    // and b with no default pick a.
    if (wanted.empty() && !queues.empty()) wanted = queues.front().name;
    if (wanted.empty()) {
      *error = "the CUPS server knows no printer (give one with --queue, or a PPD file with --ppd)";
      return false;
    }
    // A queue the list lacks (an instance lpoptions does not name) is
    // still the user's choice.
    if (!gtk_combo_box_set_active_id(GTK_COMBO_BOX(chooser), wanted.c_str()))
      gtk_combo_box_text_append(chooser, wanted.c_str(), wanted.c_str());
    // The chosen queue goes into the source that openPrinter uses, and it becomes the current
    // printer that onPrinterChanged compares against.
    source.queue = currentPrinter_ = wanted;
  }
  // Selecting the entry again also covers the PPD entry and a missing queue that was just
  // appended.
  gtk_combo_box_set_active_id(GTK_COMBO_BOX(chooser), currentPrinter_.c_str());
  // The chooser stays filled even if openPrinter fails; the error goes back to the caller.
  return openPrinter(source, error);
}

bool PrintDialogWindow::show() {
  // Flushes pending mirror updates so the first drawn frame shows the panes' current state;
  // returns false if the window is not drawn within kDrawLimit.
  PaneMirror::flushAll();
  gtk_widget_show(window_);
  return waitForDraw(window_, kDrawLimit);
}

bool PrintDialogWindow::openPrinter(const PrinterSource& source, std::string* error) {
  std::vector<std::string> warnings;
  std::unique_ptr<PrinterSession> session = PrinterSession::open(source, &warnings, error);
  // Warnings are printed even when the open fails.
  for (auto& warning : warnings) std::fprintf(stderr, "printdialog-gtk: warning: %s\n", warning.c_str());
  // On failure the old session and its tabs stay, which lets onPrinterChanged return to the
  // previous printer.
  if (!session) return false;
  // The old mirrors go before the old session they were built on.
  closePanes();
  session_ = std::move(session);  // the old session goes, and with it its front end
  // The front end is bound to the new session's dialog before openPanes runs.
  frontEnd_.install(session_->dialog(), window());
  session_->openPanes();

  // The tab insertions below happen under SyncScope, so any "switch-page" they cause is ignored by
  // onSwitchTab.
  SyncScope building;
  for (LoadedPane& pane : session_->panes()) {
    auto mirror = std::make_unique<PaneMirror>(session_->dialog(), pane, window());
    if (GtkWidget* widget = mirror->panelWidget()) {
      std::string label = session_->dialog().call(pane, [&] { return pane.panel->panelName(); });
      // Inserting at the Summary tab's index pushes Summary to the right: with only Summary
      // present n is 1, so the pane goes to 0 and Summary moves to 1.
      int before = gtk_notebook_get_n_pages(tabs()) - 1;  // the Summary tab stays last
      GtkWidget* tabLabel = gtk_label_new(label.c_str());
      gtk_widget_show(tabLabel);
      gtk_notebook_insert_page(tabs(), widget, tabLabel, before);
    }
    // A pane without a panel widget still keeps its mirror, so its views can be found and
    // described.
    mirrors_.push_back(std::move(mirror));
  }
  PaneMirror::flushAll();
  // Shows the first pane's tab, or Summary when no pane has a widget.
  gtk_notebook_set_current_page(tabs(), 0);
  // A new printer starts with no refusal left over from the last Print.
  printRefused_ = false;
  return true;
}

void PrintDialogWindow::closePanes() {
  // Pages are removed under SyncScope, so the page changes this causes do not call the panes'
  // shouldHide or willShow.
  SyncScope closing;
  for (auto& mirror : mirrors_)
    if (GtkWidget* widget = mirror->panelWidget()) {
      int page = gtk_notebook_page_num(tabs(), widget);
      // A widget that is not in the notebook gives -1 and is skipped.
      if (page >= 0) gtk_notebook_remove_page(tabs(), page);
    }
  mirrors_.clear();
  // The summary rows describe the old panes, so they are cleared along with them.
  if (summaryRows_) gtk_list_store_clear(summaryRows_);
}

PaneMirror* PrintDialogWindow::mirror(const std::string& name) const {
  // Returns the first mirror whose pane has this name, or nullptr when there is none.
  for (auto& mirror : mirrors_)
    if (mirror->pane().name == name) return mirror.get();
  return nullptr;
}

int PrintDialogWindow::tabOf(const std::string& name) const {
  // The summary tab is the last page; for example, with two pane tabs it is index 2.
  if (name == kSummaryTab) return gtk_notebook_get_n_pages(tabs()) - 1;
  PaneMirror* pane = mirror(name);
  GtkWidget* widget = pane ? pane->panelWidget() : nullptr;
  return widget ? gtk_notebook_page_num(tabs(), widget) : -1;
}

GtkWidget* PrintDialogWindow::frontWindow() const {
  // When a modal window is open and some mirror holds its widget, that widget is the front window;
  // otherwise the dialog's own window is.
  if (pdk::Window* modal = pdk::Application::shared().modalWindow())
    for (auto& mirror : mirrors_)
      if (ViewMirror* window = mirror->find(modal)) return window->widget();
  return window_;
}

void PrintDialogWindow::fillSummary() {
  // The list is rebuilt from scratch each time, and it stays empty without a session.
  gtk_list_store_clear(summaryRows_);
  if (!session_) return;
  for (LoadedPane& pane : session_->panes()) {
    // Each pane's summaryInfo runs through the dialog's call, as all pane calls here do, and
    // summaryRows turns the result into item and value rows.
    pdk::Value info = session_->dialog().call(pane, [&] { return pane.panel->summaryInfo(); });
    for (const SummaryRow& row : summaryRows(info)) {
      GtkTreeIter iter;
      gtk_list_store_append(summaryRows_, &iter);
      gtk_list_store_set(summaryRows_, &iter, kSummaryPane, pane.name.c_str(), kSummaryItem, row.item.c_str(),
                         kSummaryValue, summaryText(row.value).c_str(), -1);
    }
  }
  PaneMirror::flushAll();
}

void PrintDialogWindow::print() {
  // Nothing is printed while a modal window is open or when there is no session.
  if (!session_ || pdk::Application::shared().modalWindow()) return;
  std::vector<std::pair<std::string, pdk::Value>> summaries;
  // A false result leaves outcome_ Open, and printRefused_ records it for main's exit status 3.
  bool agreed = session_->print(&summaries);
  PaneMirror::flushAll();
  printRefused_ = !agreed;
  if (!agreed) return;  // the pane that refused, or the conflict alert, told the user why

  // A job is sent only for a CUPS queue that has documents; otherwise a print the panes accept
  // simply ends the dialog as printed.
  if (session_->queue() && !documents_.empty()) {
    printFailure_.clear();
    int copies = gtk_spin_button_get_value_as_int(copiesButton());
    std::string requestLine;
    // One copy is passed as 0 and any larger count as itself; for example, 1 gives 0 and 3 gives
    // 3.
    if (!session_->submitJob(documents_, config_.title, copies > 1 ? copies : 0, &requestLine, &printFailure_)) {
      // On a failed submission the outcome stays Open and printFailure_ keeps the reason, which
      // main turns into exit status 2.
      frontEnd_.showMessage("The job could not be printed.", printFailure_);
      return;
    }
    // The request line goes to stdout and is flushed at once, before the dialog ends.
    std::printf("%s\n", requestLine.c_str());
    std::fflush(stdout);
  }
  outcome_ = Outcome::Printed;
}

// Builds the JSON of --dump-widgets: the chooser's entries and active id, the copies, the tab
// labels and current index, whether Print is sensitive, the front window's title, the summary
// rows, and for each pane every named view's widget description.
nlohmann::ordered_json PrintDialogWindow::describe() const {
  nlohmann::ordered_json j;
  nlohmann::ordered_json printers = nlohmann::ordered_json::array();
  GtkTreeModel* model = gtk_combo_box_get_model(printerChooser());
  GtkTreeIter iter;
  for (bool more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
    gchar* text = nullptr;
    // Column 0 of a GtkComboBoxText model holds each entry's shown text; gtk_tree_model_get
    // returns a copy, which is freed below.
    gtk_tree_model_get(model, &iter, 0, &text, -1);
    printers.push_back(text ? text : "");
    g_free(text);
  }
  j["printers"] = printers;
  const char* active = gtk_combo_box_get_active_id(printerChooser());
  j["printer"] = active ? active : "";
  j["copies"] = gtk_spin_button_get_value_as_int(copiesButton());
  nlohmann::ordered_json labels = nlohmann::ordered_json::array();
  for (int i = 0; i < gtk_notebook_get_n_pages(tabs()); ++i)
    labels.push_back(gtk_notebook_get_tab_label_text(tabs(), gtk_notebook_get_nth_page(tabs(), i)));
  j["tabs"] = labels;
  j["tab"] = gtk_notebook_get_current_page(tabs());
  j["printEnabled"] = static_cast<bool>(gtk_widget_is_sensitive(print_));
  const char* front = gtk_window_get_title(GTK_WINDOW(frontWindow()));
  j["front"] = front ? front : "";

  nlohmann::ordered_json summary = nlohmann::ordered_json::array();
  GtkTreeModel* rows = GTK_TREE_MODEL(summaryRows_);
  for (bool more = gtk_tree_model_get_iter_first(rows, &iter); more; more = gtk_tree_model_iter_next(rows, &iter)) {
    gchar *pane = nullptr, *item = nullptr, *value = nullptr;
    gtk_tree_model_get(rows, &iter, kSummaryPane, &pane, kSummaryItem, &item, kSummaryValue, &value, -1);
    summary.push_back({pane ? pane : "", item ? item : "", value ? value : ""});
    g_free(pane);
    g_free(item);
    g_free(value);
  }
  j["summary"] = summary;

  nlohmann::ordered_json panes = nlohmann::ordered_json::object();
  for (auto& mirror : mirrors_) {
    nlohmann::ordered_json views = nlohmann::ordered_json::object();
    for (const pdk::ViewRef& view : mirror->namedViews()) {
      ViewMirror* widget = mirror->find(view.get());
      // A view with no mirrored widget still appears, with its kind and a null widget.
      views[view->identifier] = widget ? widget->describe() : nlohmann::ordered_json{{"kind", view->kind()}, {"widget", nullptr}};
    }
    panes[mirror->pane().name] = views;
  }
  j["panes"] = panes;
  return j;
}

void PrintDialogWindow::onPrinterChanged(GtkComboBox* combo, gpointer self) {
  auto* dialog = static_cast<PrintDialogWindow*>(self);
  const char* id = gtk_combo_box_get_active_id(combo);
  // The handler does nothing while syncing, when nothing is selected, or when the chosen entry is
  // already the open printer.
  if (mirrorIsSyncing() || !id || dialog->currentPrinter_ == id) return;
  PrinterSource source = dialog->config_.printer;
  // A chooser entry is opened as a CUPS queue by its id, never as the PPD file.
  source.ppd.clear();
  source.queue = id;
  std::string error;
  if (dialog->openPrinter(source, &error)) {
    // currentPrinter_ changes only when the new session has opened.
    dialog->currentPrinter_ = id;
    return;
  }
  dialog->frontEnd_.showMessage("The printer could not be opened.", error);
  SyncScope back;
  // Reverting under SyncScope keeps this handler from running again for the change it makes.
  gtk_combo_box_set_active_id(combo, dialog->currentPrinter_.c_str());
}

void PrintDialogWindow::onSwitchTab(GtkNotebook* notebook, GtkWidget*, guint index, gpointer self) {
  auto* dialog = static_cast<PrintDialogWindow*>(self);
  if (mirrorIsSyncing() || !dialog->session_) return;
  // "switch-page" is emitted before the notebook changes pages, so this is the page being left.
  int current = gtk_notebook_get_current_page(notebook);
  // The pane being left may keep the dialog on it (shouldHide).
  for (auto& mirror : dialog->mirrors_) {
    LoadedPane& pane = mirror->pane();
    GtkWidget* widget = mirror->panelWidget();
    if (!widget) continue;
    int page = gtk_notebook_page_num(notebook, widget);
    // A pane whose shouldHide returns false keeps its tab: stopping the emission keeps the
    // notebook's default handler from switching.
    if (page == current && !dialog->session_->dialog().call(pane, [&] { return pane.panel->shouldHide(); })) {
      g_signal_stop_emission_by_name(notebook, "switch-page");
      PaneMirror::flushAll();
      return;
    }
  }
  for (auto& mirror : dialog->mirrors_) {
    LoadedPane& pane = mirror->pane();
    GtkWidget* widget = mirror->panelWidget();
    // willShow goes to the pane whose tab is about to open.
    if (widget && gtk_notebook_page_num(notebook, widget) == static_cast<int>(index))
      dialog->session_->dialog().call(pane, [&] { pane.panel->willShow(); });
  }
  // Entering the summary tab refills it from the panes' current summaries.
  if (static_cast<int>(index) == dialog->tabOf(kSummaryTab)) dialog->fillSummary();
  PaneMirror::flushAll();
}

void PrintDialogWindow::onPrint(GtkButton*, gpointer self) { static_cast<PrintDialogWindow*>(self)->print(); }

void PrintDialogWindow::onCancel(GtkButton*, gpointer self) {
  // This only records the outcome; main's loop sees it and ends the run.
  static_cast<PrintDialogWindow*>(self)->outcome_ = Outcome::Cancelled;
}

gboolean PrintDialogWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // The same cancel as the Cancel button, recorded without closing the window.
  static_cast<PrintDialogWindow*>(self)->outcome_ = Outcome::Cancelled;
  return TRUE;  // the program ends the window
}

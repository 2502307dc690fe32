// stock-print-dialog: GTK's own print dialog (GtkPrintUnixDialog, what
// LibreOffice, Firefox and every GTK 3 program show) for one CUPS queue,
// so that we see where it puts the options of our PPD. It selects the
// queue, waits until GTK has read the queue's PPD and built its option
// widgets, opens the tab asked for, and then reports where every option
// landed (--layout, JSON) and takes the dialog's picture (--screenshot).
// It never prints: it closes the dialog itself.
//
// GTK reaches the CUPS server as every CUPS client does (CUPS_SERVER,
// client.conf) and speaks the user's language (LANG and friends), as do the
// PPD's texts, which GTK localizes itself.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "window_drawing.h"

namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "usage: stock-print-dialog --printer NAME [--page PAGE] [--size WIDTHxHEIGHT]\n"
    "                          [--layout] [--screenshot PNG] [--wait SECONDS]\n"
    "  --printer NAME     the CUPS queue to select\n"
    "  --page PAGE        the tab to open: general, page-setup, job, image-quality,\n"
    "                     color, finishing or advanced (default general)\n"
    "  --size WxH         the dialog's size in pixels (default: GTK's own)\n"
    "  --layout           print every tab with its groups and options as JSON\n"
    "  --screenshot PNG   write the dialog's picture, with the tab open\n"
    "  --wait SECONDS     how long GTK may take to list the queue and read its PPD\n"
    "                     (default 30)\n";

// The tabs by our name and by the name GTK's dialog description gives the
// page widget.
struct PageName {
  const char* option;
  const char* widget;
};
constexpr PageName kPages[] = {
    {"general", "general_main_box"},  {"page-setup", "page_setup_main_box"}, {"job", "job_page"},
    {"image-quality", "image_quality_page"}, {"color", "color_page"},        {"finishing", "finishing_page"},
    {"advanced", "advanced_page"},    {nullptr, nullptr},
};

struct Options {
  std::string printer, page = "general", screenshot;
  int width = -1, height = -1;
  bool layout = false;
  int waitSeconds = 30;
};

bool parseArguments(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--printer") {
      if (!value(&options->printer)) return false;
    } else if (arg == "--page") {
      if (!value(&options->page)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&options->screenshot)) return false;
    } else if (arg == "--layout") {
      options->layout = true;
    } else if (arg == "--size") {
      if (!value(&text)) return false;
      char rest = 0;
      if (std::sscanf(text.c_str(), "%dx%d%c", &options->width, &options->height, &rest) != 2 ||
          options->width < 200 || options->height < 200 || options->width > 4000 || options->height > 4000) {
        *error = "--size takes WIDTHxHEIGHT, each 200 to 4000: " + text;
        return false;
      }
    } else if (arg == "--wait") {
      if (!value(&text)) return false;
      char* end = nullptr;
      long seconds = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end || seconds < 1 || seconds > 600) {
        *error = "--wait takes 1 to 600 seconds: " + text;
        return false;
      }
      options->waitSeconds = static_cast<int>(seconds);
    } else {
      *error = "unknown argument: " + arg;
      return false;
    }
  }
  if (options->printer.empty()) {
    *error = "--printer is required";
    return false;
  }
  for (const PageName* p = kPages; p->option; ++p)
    if (options->page == p->option) return true;
  *error = "unknown page: " + options->page;
  return false;
}

const char* widgetName(GtkWidget* widget) {
  const char* name = GTK_IS_BUILDABLE(widget) ? gtk_buildable_get_name(GTK_BUILDABLE(widget)) : nullptr;
  return name ? name : "";
}

std::vector<GtkWidget*> childrenOf(GtkWidget* widget) {
  std::vector<GtkWidget*> out;
  if (!GTK_IS_CONTAINER(widget)) return out;
  GList* list = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = list; l; l = l->next) out.push_back(GTK_WIDGET(l->data));
  g_list_free(list);
  return out;
}

// The first widget under `root` (itself included) of GTK's dialog
// description named `name`.
GtkWidget* findNamed(GtkWidget* root, const char* name) {
  if (std::strcmp(widgetName(root), name) == 0) return root;
  if (GTK_IS_NOTEBOOK(root)) {
    GtkNotebook* notebook = GTK_NOTEBOOK(root);
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i)
      if (GtkWidget* found = findNamed(gtk_notebook_get_nth_page(notebook, i), name)) return found;
    return nullptr;
  }
  for (GtkWidget* child : childrenOf(root))
    if (GtkWidget* found = findNamed(child, name)) return found;
  return nullptr;
}

bool isOptionWidget(GtkWidget* widget) { return std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkPrinterOptionWidget") == 0; }

// One option widget as the user sees it: its kind, and a check box's own
// title or a menu's items (text and the value GTK sends) with the chosen one.
json describeOptionWidget(GtkWidget* optionWidget) {
  json out = {{"kind", "other"}};
  for (GtkWidget* part : childrenOf(optionWidget)) {
    if (!gtk_widget_get_visible(part)) continue;
    if (GTK_IS_CHECK_BUTTON(part)) {
      out["kind"] = "check";
      out["label"] = gtk_button_get_label(GTK_BUTTON(part)) ? gtk_button_get_label(GTK_BUTTON(part)) : "";
      out["active"] = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(part)) != FALSE;
    } else if (GTK_IS_COMBO_BOX(part)) {
      out["kind"] = "menu";
      json items = json::array();
      GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(part));
      GtkTreeIter iter;
      // GTK's option menus hold the shown text in column 0 and the value in 1.
      for (bool more = model && gtk_tree_model_get_iter_first(model, &iter); more;
           more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* text = nullptr;
        gchar* value = nullptr;
        gtk_tree_model_get(model, &iter, 0, &text, 1, &value, -1);
        items.push_back({{"text", text ? text : ""}, {"value", value ? value : ""}});
        g_free(text);
        g_free(value);
      }
      out["items"] = items;
      out["selected"] = gtk_combo_box_get_active(GTK_COMBO_BOX(part));
    } else if (GTK_IS_LABEL(part)) {
      out["kind"] = "text";
      out["text"] = gtk_label_get_text(GTK_LABEL(part));
    }
  }
  return out;
}

// The options of one grid of option widgets, top to bottom: each row's
// label (the label at its left, or a check box's own title) and its widget.
json describeGrid(GtkWidget* grid) {
  struct Cell {
    int row, column;
    GtkWidget* widget;
  };
  std::vector<Cell> cells;
  for (GtkWidget* child : childrenOf(grid)) {
    if (!gtk_widget_get_visible(child)) continue;
    int row = 0, column = 0;
    gtk_container_child_get(GTK_CONTAINER(grid), child, "top-attach", &row, "left-attach", &column, nullptr);
    cells.push_back({row, column, child});
  }
  std::sort(cells.begin(), cells.end(),
            [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  json options = json::array();
  for (const Cell& cell : cells) {
    if (!isOptionWidget(cell.widget)) continue;
    json option = describeOptionWidget(cell.widget);
    for (const Cell& other : cells)
      if (other.row == cell.row && GTK_IS_LABEL(other.widget))
        option["label"] = gtk_label_get_text(GTK_LABEL(other.widget));
    if (!option.contains("label")) option["label"] = "";
    options.push_back(option);
  }
  return options;
}

// Every grid of option widgets under `widget`, each with the title GTK put
// above it (the label before it in its box; none on the Color and Image
// Quality tabs, which hold one grid each).
void collectGroups(GtkWidget* widget, json& groups) {
  std::vector<GtkWidget*> children = childrenOf(widget);
  for (size_t i = 0; i < children.size(); ++i) {
    GtkWidget* child = children[i];
    if (!gtk_widget_get_visible(child)) continue;
    if (GTK_IS_GRID(child)) {
      json options = describeGrid(child);
      if (options.empty()) continue;
      json title = nullptr;
      if (GTK_IS_BOX(widget) && i > 0 && GTK_IS_LABEL(children[i - 1]))
        title = gtk_label_get_text(GTK_LABEL(children[i - 1]));
      groups.push_back({{"title", title}, {"options", options}});
    } else {
      collectGroups(child, groups);
    }
  }
}

json describePages(GtkNotebook* notebook) {
  json pages = json::array();
  for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
    GtkWidget* page = gtk_notebook_get_nth_page(notebook, i);
    std::string name = widgetName(page);
    for (const PageName* p = kPages; p->option; ++p)
      if (name == p->widget) name = p->option;
    const char* tab = gtk_notebook_get_tab_label_text(notebook, page);
    json groups = json::array();
    if (GTK_IS_GRID(page)) {
      json options = describeGrid(page);
      if (!options.empty()) groups.push_back({{"title", nullptr}, {"options", options}});
    } else {
      collectGroups(page, groups);
    }
    pages.push_back({{"page", name},
                     {"tab", tab ? tab : ""},
                     {"shown", gtk_widget_get_visible(page) != FALSE},
                     {"groups", groups}});
  }
  return pages;
}

// Run the main loop until `done` answers true or `deadline` passes.
template <typename Done>
bool runUntil(Done done, std::chrono::steady_clock::time_point deadline) {
  // A wake-up timer keeps a blocking iteration from outlasting the deadline.
  guint wakeUp = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool reached = done();
  while (!reached && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    reached = done();
  }
  g_source_remove(wakeUp);
  return reached;
}

void settle() {
  for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (!parseArguments(argc, argv, &options, &error)) {
    std::fprintf(stderr, "stock-print-dialog: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs("stock-print-dialog: cannot open the display\n", stderr);
    return 1;
  }
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, "gtk-enable-animations", FALSE, nullptr);

  GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, nullptr);
  GtkPrintUnixDialog* printDialog = GTK_PRINT_UNIX_DIALOG(dialog);
  // The dialog selects the printer the settings name as soon as its
  // backend lists it.
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, options.printer.c_str());
  gtk_print_unix_dialog_set_settings(printDialog, settings);
  g_object_unref(settings);
  if (options.width > 0) gtk_window_set_default_size(GTK_WINDOW(dialog), options.width, options.height);
  gtk_widget_show(dialog);

  // GTK reads the queue's PPD once the printer is selected, then builds the
  // option widgets from it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.waitSeconds);
  auto selected = [&]() {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(printDialog);
    return printer && options.printer == gtk_printer_get_name(printer);
  };
  if (!runUntil(selected, deadline)) {
    std::fprintf(stderr, "stock-print-dialog: the dialog did not list printer '%s' within %d s\n",
                 options.printer.c_str(), options.waitSeconds);
    return 1;
  }
  auto detailed = [&]() { return gtk_printer_has_details(gtk_print_unix_dialog_get_selected_printer(printDialog)); };
  if (!runUntil(detailed, deadline)) {
    std::fprintf(stderr, "stock-print-dialog: GTK did not read the PPD of '%s' within %d s\n",
                 options.printer.c_str(), options.waitSeconds);
    return 1;
  }
  settle();

  GtkWidget* notebook = findNamed(dialog, "notebook");
  const char* pageWidget = nullptr;
  for (const PageName* p = kPages; p->option; ++p)
    if (options.page == p->option) pageWidget = p->widget;
  GtkWidget* page = findNamed(dialog, pageWidget);
  if (!notebook || !GTK_IS_NOTEBOOK(notebook) || !page) {
    std::fputs("stock-print-dialog: this GTK's print dialog has no tabs as expected\n", stderr);
    return 1;
  }
  if (!gtk_widget_get_visible(page)) {
    std::fprintf(stderr, "stock-print-dialog: the dialog shows no %s tab for '%s'\n", options.page.c_str(),
                 options.printer.c_str());
    return 1;
  }
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), gtk_notebook_page_num(GTK_NOTEBOOK(notebook), page));

  int status = 0;
  if (!options.screenshot.empty()) {
    if (!waitForDraw(dialog, std::chrono::seconds(10))) {
      std::fputs("stock-print-dialog: the dialog was not drawn\n", stderr);
      status = 1;
    } else if (!writeWindowPicture(dialog, options.screenshot, &error)) {
      std::fprintf(stderr, "stock-print-dialog: %s\n", error.c_str());
      status = 1;
    }
  }
  if (options.layout) {
    json layout = {{"printer", options.printer}, {"pages", describePages(GTK_NOTEBOOK(notebook))}};
    std::fputs((layout.dump(2) + "\n").c_str(), stdout);
  }
  gtk_widget_destroy(dialog);
  return status;
}

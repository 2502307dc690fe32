/*
 * Builds the JSON reports as ordered_json so keys keep their insertion order. summaryReport lists,
 * for each pane, its summary items in row order with their values; stateReport calls each pane
 * through DialogScript to collect its extra scripting state, its PPD keys, its alerts, its
 * shouldPrint answers and the state of each scriptable view. controlState tries the view types in
 * a fixed order, and the first cast that matches decides which fields are written.
 */
#include "json_report.h"

#include "pdk/text.h"
#include "summary_rows.h"

namespace {

// Only booleans, integers, reals and strings map across; any other type becomes null.
nlohmann::ordered_json scalar(const pdk::Value& v) {
  switch (v.type()) {
    case pdk::Value::Type::Boolean: return v.asBool();
    case pdk::Value::Type::Integer: return v.asInteger();
    case pdk::Value::Type::Real: return v.asReal();
    case pdk::Value::Type::String: return v.asString();
    default: return nullptr;
  }
}

nlohmann::ordered_json textFieldState(const pdk::TextField& text) {
  nlohmann::ordered_json j;
  // A secure field shows only its masked text, plus the real text's length in UTF-16 units; a
  // non-editable field is shown as a title.
  if (auto* secure = dynamic_cast<const pdk::SecureTextField*>(&text)) {
    j["secure"] = true;
    j["text"] = secure->maskedString();
    j["length"] = pdk::utf16Length(text.stringValue());
  } else if (!text.isEditable()) {
    j["title"] = text.stringValue();
  } else {
    j["text"] = text.stringValue();
  }
  // The selection, as [location, length], and the editing flag only appear for fields a user can
  // edit or that are secure.
  if (text.isEditable() || text.isSecure()) {
    j["selection"] = {text.selectedRange().location, text.selectedRange().length};
    j["editing"] = text.isEditing();
  }
  j["textColor"] = pdk::textColorName(text.textColor());
  return j;
}

nlohmann::ordered_json matrixState(const pdk::Matrix& matrix) {
  nlohmann::ordered_json j;
  j["rows"] = matrix.numberOfRows();
  j["columns"] = matrix.numberOfColumns();
  j["selectedRow"] = matrix.selectedRow();
  j["selectedColumn"] = matrix.selectedColumn();
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (auto& cell : matrix.cells())
    cells.push_back({{"title", cell->title()}, {"enabled", cell->isEnabled()}, {"tag", cell->tag()}});
  j["cells"] = cells;
  return j;
}

// A table as it draws: every row's values asked of its data source; an image
// column shows its cell's image path (or the value, when that is a path).
nlohmann::ordered_json tableState(pdk::TableView& table) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json columns = nlohmann::ordered_json::array();
  for (auto& column : table.tableColumns())
    columns.push_back({{"identifier", column->identifier()},
                       {"title", column->title()},
                       {"kind", pdk::cellKindName(column->kind())}});
  j["columns"] = columns;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (int r = 0; r < table.numberOfRows(); ++r) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (auto& column : table.tableColumns()) {
      // A missing prepared cell is written as null, so every row still has a key for each column.
      pdk::Cell* cell = table.preparedCell(column.get(), r);
      if (!cell) {
        row[column->identifier()] = nullptr;
      } else if (column->kind() == pdk::CellKind::Image) {
        const std::string& value = cell->objectValue().asString();
        // The cell's image path comes first, then a non-empty value, otherwise null.
        if (cell->image()) row[column->identifier()] = cell->image()->path();
        else if (!value.empty()) row[column->identifier()] = value;
        else row[column->identifier()] = nullptr;
      } else if (column->kind() == pdk::CellKind::CheckBox) {
        const pdk::Value& v = cell->objectValue();
        // A checkbox value is written as an integer: a boolean becomes 0 or 1.
        row[column->identifier()] = v.type() == pdk::Value::Type::Boolean ? int(v.asBool()) : v.asInteger();
      } else {
        row[column->identifier()] = scalar(cell->objectValue());
      }
    }
    rows.push_back(row);
  }
  j["rows"] = rows;
  j["selectedRow"] = table.selectedRow();
  return j;
}

nlohmann::ordered_json controlState(pdk::View& view) {
  nlohmann::ordered_json j;
  j["kind"] = view.kind();
  // enabled only appears for controls; hidden appears for every view.
  if (auto* control = dynamic_cast<pdk::Control*>(&view)) j["enabled"] = control->isEnabled();
  j["hidden"] = view.isHidden();
  if (auto* popup = dynamic_cast<pdk::PopUpButton*>(&view)) {
    j["title"] = popup->titleOfSelectedItem();
    j["selected"] = popup->indexOfSelectedItem();
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (auto& item : popup->items())
      items.push_back(
          {{"title", item.title}, {"represented", scalar(item.representedObject)}, {"enabled", item.enabled}});
    j["items"] = items;
  } else if (auto* button = dynamic_cast<pdk::Button*>(&view)) {
    j["title"] = button->title();
    j["state"] = button->state();
  } else if (auto* text = dynamic_cast<pdk::TextField*>(&view)) {
    // update merges the helper's keys into j, and a key with the same name replaces the earlier
    // one.
    j.update(textFieldState(*text));
  } else if (auto* tabs = dynamic_cast<pdk::TabView*>(&view)) {
    j["selected"] = tabs->indexOfSelectedTabViewItem();
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (auto& tab : tabs->tabs()) items.push_back({{"title", tab.label}});
    j["items"] = items;
  } else if (auto* matrix = dynamic_cast<pdk::Matrix*>(&view)) {
    j.update(matrixState(*matrix));
  } else if (auto* table = dynamic_cast<pdk::TableView*>(&view)) {
    j.update(tableState(*table));
  } else if (auto* window = dynamic_cast<pdk::Window*>(&view)) {
    j["title"] = window->title();
    j["open"] = window->isVisible();
    j["modal"] = window->isModal();
  } else if (auto* image = dynamic_cast<pdk::ImageView*>(&view)) {
    j["image"] = image->image() ? nlohmann::ordered_json(image->image()->path()) : nullptr;
  } else if (auto* box = dynamic_cast<pdk::Box*>(&view)) {
    j["title"] = box->title();
  }
  return j;
}

nlohmann::ordered_json alertList(const PaneRecord& record) {
  nlohmann::ordered_json alerts = nlohmann::ordered_json::array();
  for (auto& alert : record.alerts)
    alerts.push_back({{"message", alert.message}, {"informative", alert.informative}, {"buttons", alert.buttons}});
  return alerts;
}

}  // namespace

// Each pane gets "order", its items in row order, and "items", keyed by item name; an item that
// repeats shows twice in order while its later value replaces the earlier one.
nlohmann::ordered_json summaryReport(const std::vector<std::pair<std::string, pdk::Value>>& summaries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& [pane, info] : summaries) {
    nlohmann::ordered_json order = nlohmann::ordered_json::array();
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const SummaryRow& row : summaryRows(info)) {
      order.push_back(row.item);
      items[row.item] = scalar(row.value);
    }
    out[pane] = {{"order", order}, {"items", items}};
  }
  return out;
}

nlohmann::ordered_json stateReport(DialogScript& dialog) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& pane : dialog.panes()) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Everything is read inside call(), so an alert a pane shows while reporting its state is
    // recorded under it. The extra state goes in first, so the fixed keys and the view identifiers
    // written later replace any entry with the same name.
    dialog.call(pane, [&] {
      pdk::Value extra = pane.panel->scriptingState();
      for (auto& key : extra.keys()) j[key] = scalar(extra.get(key));
      j["panelKind"] = pane.panel->panelKind();
      nlohmann::ordered_json keys = nlohmann::ordered_json::array();
      pdk::Value supported = pane.panel->supportedPPDOptionKeys();
      for (size_t i = 0; i < supported.count(); ++i) keys.push_back(supported.at(i).asString());
      j["supportedPPDOptionKeys"] = keys;
      j["alerts"] = alertList(dialog.record(pane));
      j["shouldPrint"] = dialog.record(pane).shouldPrint;
      for (auto& view : pane.panel->scriptableViews()) j[view->identifier] = controlState(*view);
    });
    // Panes sharing a name leave only the last one's entry.
    out[pane.name] = j;
  }
  return out;
}

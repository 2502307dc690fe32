/*
 * Turns a pane's summaryInfo into rows in its display order and renders a row's value as text.
 */
#include "summary_rows.h"

std::vector<SummaryRow> summaryRows(const pdk::Value& info) {
  std::vector<SummaryRow> rows;
  pdk::Value order = info.get("Summary Display Order");
  for (size_t i = 0; i < order.count(); ++i) {
    std::string item = order.at(i).asString();
    rows.push_back(SummaryRow{item, info.get(item)});
  }
  return rows;
}

std::string summaryText(const pdk::Value& value) {
  switch (value.type()) {
    case pdk::Value::Type::String: return value.asString();
    case pdk::Value::Type::Integer: return std::to_string(value.asInteger());
    case pdk::Value::Type::Boolean: return value.asBool() ? "Yes" : "No";
    // Any other value type shows as empty text.
    default: return "";
  }
}

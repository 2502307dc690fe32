// The rows of a pane's summary (its summaryInfo): each item in the pane's
// display order with its value. printdialog's JSON summary and the Summary
// tab of printdialog-gtk show the same rows.
#pragma once

#include <string>
#include <vector>

#include "pdk/value.h"

struct SummaryRow {
  std::string item;
  pdk::Value value;
};

// The rows of `info`, a pane's summaryInfo, in its "Summary Display Order".
std::vector<SummaryRow> summaryRows(const pdk::Value& info);

// A value as the user reads it: the text, the number, "Yes" or "No"; ""
// for anything else.
std::string summaryText(const pdk::Value& value);

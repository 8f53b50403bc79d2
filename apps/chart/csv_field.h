// One field of the CSV files the programs write (the chart's export, the operation log's).
#pragma once

#include <string>
#include <string_view>

namespace chart {

// Appends v as it is, or quoted with its quotes doubled when it holds a comma, a quote or a
// line break.
void AppendCsvField(std::string& out, std::string_view v);

// Appends a text as AppendCsvField does, after one leading ' when a spreadsheet would take it
// for a formula (it begins with =, +, -, @, a tab or a CR) or it begins with ' itself; the
// import drops that one quote again.
void AppendCsvText(std::string& out, std::string_view v);

}  // namespace chart

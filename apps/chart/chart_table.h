// A chart read from a file or a template, before it is checked: the header row and the
// data rows as texts, each with the line of the file where it starts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

struct ChartLine {
  int line = 0;  // 1-based line of the file where the row starts
  std::vector<std::string> fields;
};

// One data row as the row checks take it, from whichever reader: the line where it starts
// and its fields as UTF-8 text (views the caller keeps alive during the check).
struct RowView {
  int line = 0;
  std::span<const std::string_view> fields;
};

struct ChartTable {
  std::vector<std::string> header;
  std::vector<ChartLine> rows;
};

}  // namespace chart

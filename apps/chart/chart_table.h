// A chart read from a file or a template, before it is checked: the header row and the
// data rows as texts, each with the line of the file where it starts.
#pragma once

#include <string>
#include <vector>

namespace chart {

struct ChartLine {
  int line = 0;  // 1-based line of the file where the row starts
  std::vector<std::string> fields;
};

struct ChartTable {
  std::vector<std::string> header;
  std::vector<ChartLine> rows;
};

}  // namespace chart

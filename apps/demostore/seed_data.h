// The seed files of the demo store, parsed. Comment lines start with "#"; fields are
// tab-separated; the first line of each table names its columns.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace demostore {

// The compiled-in contents of data/standard-chart.tsv, data/reference.tsv and
// data/demo-marks.tsv.
std::string_view ChartFile();
std::string_view ReferenceFile();
std::string_view MarksFile();

// One table: its column names and rows of fields (missing trailing fields are "").
struct SeedTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// A single-table file (chart, marks).
SeedTable ParseTable(std::string_view file);
// A file of "[name]" sections, each a table.
std::map<std::string, SeedTable> ParseSections(std::string_view file);

}  // namespace demostore

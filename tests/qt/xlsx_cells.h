// A workbook's first sheet read back through the programs' own XLSX reading parts
// (apps/chart: the zip container, the sheet list, the shared strings, the escapes): each
// row's cells as texts, placed by their reference, for tests of what an export wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qt_test {

struct XlsxSheet {
  std::string name;                             // as its tab shows it
  std::vector<std::vector<std::string>> rows;   // rows[r][c]: row r + 1, column c; "" empty
  std::vector<std::vector<std::string>> types;  // each cell's type ("s", "inlineStr", "n", …)
  std::string error;                            // "" unless the workbook could not be read
};

// The first sheet of the workbook in bytes.
XlsxSheet ReadFirstSheet(std::string_view bytes);

}  // namespace qt_test

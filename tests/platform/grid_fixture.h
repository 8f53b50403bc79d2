// Small grids for the VSFlexGrid tests: one caption row, no fixed column, a code in
// column 0 and every data row an outline node at the given level.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/VSFlexGrid.h"

namespace platform::grid_test {

struct OutlineRow {
  std::string code;
  int level;
};

// Fills `g` with the rows after a caption row; Row 0 current, every node expanded, tall
// enough to show every row.
inline void FillOutline(VSFlexGrid& g, const std::vector<OutlineRow>& rows) {
  g.Rows(1);
  g.Cols(3);
  g.FixedCols(0);
  g.TextMatrix(0, 0, "科目编码");
  g.Rows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& row = rows[static_cast<std::size_t>(i)];
    g.TextMatrix(i + 1, 0, row.code);
    g.IsSubtotal(i + 1, true);
    g.RowOutlineLevel(i + 1, row.level);
  }
  g.Row(0);
  g.Col(0);
  g.Move(0, 0, 6000, g.RowHeight(0) * (g.Rows() + 1));
}

// The codes of column 0 from row 1 on, in row order.
inline std::vector<std::string> Codes(const VSFlexGrid& g) {
  std::vector<std::string> out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, 0));
  return out;
}

// A chart with two top-level accounts with sub-accounts, a level that skips (level 2
// right after level 0 under 1002) and a last child that is not the last descendant
// (100102 under 1001, followed by its own child).
inline const std::vector<OutlineRow>& SampleChart() {
  static const std::vector<OutlineRow> rows = {
      {"1001", 0},      // 1
      {"100101", 1},    // 2
      {"10010101", 2},  // 3
      {"100102", 1},    // 4
      {"10010201", 2},  // 5
      {"1002", 0},      // 6
      {"100201", 2},    // 7  level skips
      {"100202", 1},    // 8
      {"1003", 0},      // 9
  };
  return rows;
}

}  // namespace platform::grid_test

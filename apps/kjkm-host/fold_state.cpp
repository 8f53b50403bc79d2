/*
 * Reads the open branches, the current row and the top row out of the control's five grids into a
 * FoldState, and puts them back after the trees were loaded anew. Row numbers may shift in
 * between, so both directions go through the account code. Restoring opens branches but never
 * folds any.
 */
#include "apps/kjkm-host/fold_state.h"

#include <unordered_set>

namespace kjkm_host {

namespace {

constexpr int kCodeColumn = QVN_J_RWT::SubjectCode;

std::string CodeAt(const platform::VSFlexGrid& grid, int row) {
  // Fixed rows and rows out of range give "", which RowOfCode turns into -1, so a saved caption
  // row leaves the new grid's row alone.
  return row >= grid.FixedRows() && row < grid.Rows() ? grid.TextMatrix(row, kCodeColumn) : "";
}

int RowOfCode(const platform::VSFlexGrid& grid, const std::string& code) {
  return code.empty() ? -1 : grid.FindRow(platform::Value(code), -1, kCodeColumn);
}

}  // namespace

FoldState SaveFoldState(QVN_J_RWT::Kjkm& control) {
  FoldState state;
  for (std::size_t i = 0; i < state.trees.size(); ++i) {
    platform::VSFlexGrid& grid = control.VS(static_cast<int>(i));
    FoldState::Tree& tree = state.trees[i];
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
      auto node = grid.GetNode(r);
      if (node && node->Children() > 0 && node->Expanded()) tree.open.push_back(CodeAt(grid, r));
    }
    tree.current = CodeAt(grid, grid.Row());
    tree.top = CodeAt(grid, grid.TopRow());
  }
  return state;
}

void RestoreFoldState(QVN_J_RWT::Kjkm& control, const FoldState& state) {
  for (std::size_t i = 0; i < state.trees.size(); ++i) {
    platform::VSFlexGrid& grid = control.VS(static_cast<int>(i));
    const FoldState::Tree& tree = state.trees[i];
    const std::unordered_set<std::string> open(tree.open.begin(), tree.open.end());
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
      if (!open.contains(CodeAt(grid, r))) continue;
      if (auto node = grid.GetNode(r)) node->Expanded(true);
    }
    if (const int current = RowOfCode(grid, tree.current); current >= 0) grid.Row(current);
    // TopRow is set last, so that opening branches and moving the current row cannot displace it.
    if (const int top = RowOfCode(grid, tree.top); top >= 0) grid.TopRow(top);
  }
}

}  // namespace kjkm_host

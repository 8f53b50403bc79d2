#include "host/GridNavigator.h"

#include "platform/InputBox.h"
#include "platform/VSFlexGrid.h"

namespace host {
namespace {

using platform::VSFlexGrid;

bool Matches(const VSFlexGrid& grid, int row, int col, std::string_view text) {
  return grid.TextMatrix(row, col).find(text) != std::string::npos;
}

// The first data row after `row` whose text in col contains text, or -1.
int NextMatch(const VSFlexGrid& grid, int col, int row, std::string_view text) {
  if (text.empty()) return -1;
  for (int r = std::max(row + 1, grid.FixedRows()); r < grid.Rows(); ++r)
    if (Matches(grid, r, col, text)) return r;
  return -1;
}

// The node a row hangs below: itself when it is a node, else the nearest earlier node.
int OwnNode(const VSFlexGrid& grid, int row) {
  for (int r = row; r >= grid.FixedRows(); --r)
    if (grid.IsSubtotal(r)) return r;
  return -1;
}

// Expands every node above the row, so that it is shown.
void ExpandAbove(VSFlexGrid& grid, int row) {
  int node = OwnNode(grid, row);
  if (node == row) node = grid.GetNodeRow(row, VSFlexGrid::NodeParent);
  for (; node >= 0; node = grid.GetNodeRow(node, VSFlexGrid::NodeParent))
    if (auto n = grid.GetNode(node)) n->Expanded(true);
}

// Makes the row current and brings it into view.
void Select(VSFlexGrid& grid, int row) {
  ExpandAbove(grid, row);
  grid.Row(row);
  if (!grid.RowIsVisible(row)) grid.TopRow(row);
}

bool IsShownDataRow(const VSFlexGrid& grid, int row) {
  return row >= grid.FixedRows() && row < grid.Rows() && !grid.RowHidden(row);
}

// The first shown data row from `from` on, stepping by `step` (+1 or -1), or -1.
int ShownRow(const VSFlexGrid& grid, int from, int step) {
  for (int r = from; r >= grid.FixedRows() && r < grid.Rows(); r += step)
    if (IsShownDataRow(grid, r)) return r;
  return -1;
}

bool MoveTo(VSFlexGrid& grid, int row) {
  if (row < 0 || row == grid.Row()) return false;
  Select(grid, row);
  return true;
}

}  // namespace

bool GridNavigator::Find(VSFlexGrid& grid, int32_t col, int32_t mode, int32_t& row,
                         std::string& text) const {
  std::string wanted = text;
  if (mode == kAskUser) {
    wanted = platform::InputBox(kFindPrompt, kFindTitle, text);
    if (wanted.empty()) return false;
    text = wanted;
  }
  const int found = NextMatch(grid, col, row, wanted);
  if (found < 0) return false;
  Select(grid, found);
  row = found;
  return true;
}

bool GridNavigator::FindNext(VSFlexGrid& grid, int32_t col, int32_t row, std::string& text) const {
  const int found = NextMatch(grid, col, row, text);
  if (found < 0) return false;
  Select(grid, found);
  return true;
}

bool GridNavigator::Filter(VSFlexGrid& grid, int32_t col) const {
  const std::string wanted = platform::InputBox(kFilterPrompt, kFilterTitle, "");
  if (wanted.empty()) return false;
  const int first = NextMatch(grid, col, grid.FixedRows() - 1, wanted);
  if (first < 0) return false;
  grid.Outline(0);
  for (int r = first; r >= 0; r = NextMatch(grid, col, r, wanted)) ExpandAbove(grid, r);
  Select(grid, first);
  return true;
}

bool GridNavigator::MoveFirst(VSFlexGrid& grid) const {
  return MoveTo(grid, ShownRow(grid, grid.FixedRows(), +1));
}

bool GridNavigator::MovePrevious(VSFlexGrid& grid) const {
  return MoveTo(grid, ShownRow(grid, grid.Row() - 1, -1));
}

bool GridNavigator::MoveNext(VSFlexGrid& grid) const {
  return MoveTo(grid, ShownRow(grid, std::max(grid.Row() + 1, grid.FixedRows()), +1));
}

bool GridNavigator::MoveLast(VSFlexGrid& grid) const {
  return MoveTo(grid, ShownRow(grid, grid.Rows() - 1, -1));
}

}  // namespace host

// VSFlexGrid: what a user's mouse does, events included.
#include <stdexcept>

#include "platform/VSFlexGrid.h"

namespace platform {

int VSFlexGrid::CellCentreX(int col) const {
  int x = 0;
  for (int c = 0; c < col; ++c)
    if (!cols_[static_cast<std::size_t>(c)].hidden) x += ColWidth(c);
  return x + ColWidth(col) / 2;
}

int VSFlexGrid::CellCentreY(int row) const {
  int y = 0;
  const int shown_from = row < fixed_rows_ ? row : NextShownRow(top_row_);
  for (int r = 0; r < std::min(row, fixed_rows_); ++r) y += RowHeight(r);
  for (int r = shown_from; r < row; r = NextShownRow(r + 1)) y += RowHeight(r);
  return y + RowHeight(row) / 2;
}

bool VSFlexGrid::Press(int row, int col, int button, int shift) {
  CheckCell(row, col);
  if (!UserTakesFocus()) return false;
  const bool on_data = row >= fixed_rows_ && col >= fixed_cols_;
  // The right button selects the row under the pointer before anyone hears of the press,
  // so a popup menu opened by MouseDown is about that row.
  if (button == 2 && on_data) MoveCurrent(row, col);
  MouseDown.Raise(button, shift, static_cast<float>(CellCentreX(col)),
                  static_cast<float>(CellCentreY(row)));
  if (button == 1 && on_data) MoveCurrent(row, col);
  return true;
}

void VSFlexGrid::UserMouseDown(int row, int col, int button, int shift) {
  Press(row, col, button, shift);
}

void VSFlexGrid::UserClick(int row, int col) {
  if (Press(row, col, 1, 0)) Click.Raise();
}

void VSFlexGrid::UserDblClick(int row, int col) {
  if (!Press(row, col, 1, 0)) return;
  Click.Raise();
  DblClick.Raise();
}

void VSFlexGrid::UserToggleNode(int row) {
  auto node = GetNode(row);
  if (!node) throw std::invalid_argument("VSFlexGrid::UserToggleNode: row is not an outline node");
  if (UserTakesFocus()) node->Expanded(!node->Expanded());
}

}  // namespace platform

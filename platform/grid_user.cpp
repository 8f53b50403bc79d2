// VSFlexGrid: what a user's mouse and keyboard do, events included.
#include <algorithm>
#include <stdexcept>

#include "platform/VSFlexGrid.h"
#include "platform/keys.h"

namespace platform {

// Hidden columns before `col` take no room: shown widths of 1000, 600 and 800 put the centre of
// column 2 at 1000 + 600 + 400 = 2000.
int VSFlexGrid::CellCentreX(int col) const {
  int x = 0;
  for (int c = 0; c < col; ++c)
    if (!cols_[static_cast<std::size_t>(c)].hidden) x += ColWidth(c);
  return x + ColWidth(col) / 2;
}

int VSFlexGrid::CellCentreY(int row) const {
  int y = 0;
  // The scrolled rows start at top_row_, directly below the fixed ones. For a fixed row the second
  // loop starts at the row itself, so it adds nothing.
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
  // A left press moves the current cell only after the MouseDown handlers have run, so they still
  // find the previous one.
  if (button == 1 && on_data) MoveCurrent(row, col);
  return true;
}

void VSFlexGrid::UserMouseDown(int row, int col, int button, int shift) {
  Press(row, col, button, shift);
}

void VSFlexGrid::UserClick(int row, int col) {
  if (Press(row, col, 1, 0)) Click.Raise();
}

// A double click is a single press here: one MouseDown, then Click, then DblClick, and none of
// them when the focus is refused.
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

// The nearest shown row at or above `row`; a result below fixed_rows_ means there is none.
// Climbing the parents skips a collapsed node at once: from row 60 directly under a collapsed,
// shown node at row 9, the first parent is already the answer.
int VSFlexGrid::PreviousShownRow(int row) const {
  for (; row >= fixed_rows_; --row) {
    if (!RowHidden(row)) return row;
    // A hidden row lies inside a collapsed node; the nearest node above it that is not
    // hidden is the outermost collapsed one, which is shown.
    for (int p = GetNodeRow(row, NodeParent); p >= 0; p = GetNodeRow(p, NodeParent))
      if (!RowHidden(p)) return p;
  }
  return row;
}

// Moves by `count` shown rows, down when positive and up when negative. It stops at the last shown
// row it can reach, so a count that is too large is harmless and the result may be `row` itself.
int VSFlexGrid::StepShownRows(int row, int count) const {
  for (; count > 0; --count) {
    const int next = NextShownRow(row + 1);
    if (next >= Rows()) break;
    row = next;
  }
  for (; count < 0; ++count) {
    const int previous = PreviousShownRow(row - 1);
    if (previous < fixed_rows_) break;
    row = previous;
  }
  return row;
}

int VSFlexGrid::PageRows() const {
  int fixed_height = 0;
  for (int r = 0; r < std::min(fixed_rows_, Rows()); ++r) fixed_height += RowHeight(r);
  const int row_height = std::max(row_height_min_, DefaultRowHeight);
  // The division drops a partly visible row: (3000 - 240) / 240 gives 11. At least 1 is returned,
  // so a page key still moves in a very low grid.
  return std::max(1, (Height() - fixed_height) / row_height);
}

// Returns -1 when the key is not a movement key or no data row is shown; the caller then leaves
// the current row alone.
int VSFlexGrid::RowForKey(int key_code) const {
  const int first = NextShownRow(fixed_rows_);
  if (first >= Rows()) return -1;
  // From the caption row the keys start at the first data row; from a hidden row, at the
  // node that hides it.
  const bool on_data = row_ >= first;
  const int from = on_data ? PreviousShownRow(row_) : first;
  switch (key_code) {
    case vbKeyUp:
      return on_data ? StepShownRows(from, -1) : first;
    case vbKeyDown:
      return on_data ? StepShownRows(from, 1) : first;
    case vbKeyPageUp:
      return StepShownRows(from, -PageRows());
    case vbKeyPageDown:
      return StepShownRows(from, PageRows());
    case vbKeyHome:
      return first;
    case vbKeyEnd:
      return PreviousShownRow(Rows() - 1);
    default:
      return -1;
  }
}

// A row above the view becomes its top row. One below it becomes the last row of a page: with 11
// rows a page, the top is set 10 shown rows higher.
void VSFlexGrid::ScrollIntoView(int row) {
  if (row < fixed_rows_) return;
  if (row < top_row_) {
    TopRow(row);
  } else if (!RowIsVisible(row)) {
    TopRow(StepShownRows(row, 1 - PageRows()));
  }
}

// True means the key is used up, even if nothing changed, so UserKeyDown does not go on to
// RowForKey.
bool VSFlexGrid::OutlineKey(int key_code) {
  const bool collapse = key_code == vbKeyLeft || key_code == vbKeySubtract;
  const bool expand = key_code == vbKeyRight || key_code == vbKeyAdd;
  if (!collapse && !expand) return false;
  if (row_ < fixed_rows_) return true;
  auto node = GetNode(row_);
  if (node && node->Children() > 0 && node->Expanded() != expand) {
    node->Expanded(expand);
    return true;
  }
  // Left on a plain row, a childless node or a collapsed node goes to the parent instead; the
  // minus key does not.
  if (key_code == vbKeyLeft) {
    const int parent = GetNodeRow(row_, NodeParent);
    if (parent >= 0) {
      Row(parent);
      ScrollIntoView(parent);
    }
  }
  return true;
}

void VSFlexGrid::UserKeyDown(int key_code, int shift) {
  if (!UserTakesFocus()) return;
  KeyDown.Raise(key_code, shift);
  // The code is tested after the KeyDown handlers have run; zero ends the handling here.
  if (key_code == 0 || OutlineKey(key_code)) return;
  const int target = RowForKey(key_code);
  if (target < 0) return;
  Row(target);
  ScrollIntoView(target);
}

void VSFlexGrid::UserKeyPress(int key_ascii) {
  if (UserTakesFocus()) KeyPress.Raise(key_ascii);
}

}  // namespace platform

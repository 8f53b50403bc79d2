// VSFlexGrid: size, current cell, cells, columns and cell formats. The outline is in
// grid_outline.cpp, row operations in grid_rows.cpp, user actions in grid_user.cpp.
#include "platform/VSFlexGrid.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

VSFlexGrid::VSFlexGrid(std::string name, int index)
    : Control("VSFlexGrid", std::move(name), index), cols_(10) {
  // AppendRows raises no events, and 50 rows by 10 columns make the initial current cell (1, 1)
  // valid.
  AppendRows(50);
}

VSFlexGrid::~VSFlexGrid() = default;

void VSFlexGrid::CheckRow(int row) const {
  if (row < 0 || row >= Rows())
    throw std::out_of_range("VSFlexGrid: row " + std::to_string(row) + " is outside the grid");
}

void VSFlexGrid::CheckCol(int col) const {
  if (col < 0 || col >= Cols())
    throw std::out_of_range("VSFlexGrid: column " + std::to_string(col) + " is outside the grid");
}

// ---- size and current cell ----

void VSFlexGrid::AppendRows(int count) {
  const int first = Rows();
  rows_.resize(rows_.size() + static_cast<std::size_t>(count));
  // Keys must rise with the row position. In a new grid the first two rows get 1048576 and
  // 2097152.
  for (int r = first; r < Rows(); ++r) rows_[static_cast<std::size_t>(r)].key = NextKey();
  find_.RowsAdded(rows_, first, Rows());
  TreeChanged();
  Revise();
}

void VSFlexGrid::EraseRows(int first, int last) {
  const int removed = last - first;
  // The indexes are told before the erase, while first and last still point at the rows being
  // removed.
  find_.RowsRemoved(rows_, first, last, Rows() - removed);
  rows_.erase(rows_.begin() + first, rows_.begin() + last);
  TreeChanged();
  Revise();
  // This comes before KeepPositionsInside, which uses fixed_rows_ as the lower bound of TopRow.
  fixed_rows_ = std::min(fixed_rows_, Rows());
  if (top_row_ >= last) top_row_ -= removed;
  // Removing the current row can leave its number unchanged, with another row now under it. That
  // still has to raise RowColChange, so it is noted apart from moved.
  const bool current_removed = row_ >= first && row_ < last;
  int row = row_;
  if (row >= last) {
    row -= removed;
  } else if (current_removed) {
    // The row that slides up into the gap becomes current: erasing rows 3 to 5 of 10 with row 4
    // current gives row 3. When the gap was at the end it is the new last row, and -1 when no rows
    // are left.
    row = std::min(first, Rows() - 1);
  }
  const bool moved = row != row_;
  row_ = row;
  const bool clamped = KeepPositionsInside();
  Announce(current_removed || moved || clamped);
}

bool VSFlexGrid::KeepPositionsInside() {
  const int old_row = row_, old_col = col_;
  // With no rows both bounds are -1, so the current row becomes -1; once rows exist, -1 is lifted
  // to 0. Columns work the same way.
  row_ = std::clamp(row_, Rows() > 0 ? 0 : -1, Rows() - 1);
  col_ = std::clamp(col_, Cols() > 0 ? 0 : -1, Cols() - 1);
  // When every row is fixed, Rows() - 1 lies below fixed_rows_, and std::clamp needs ordered
  // bounds. With 3 rows, all fixed, TopRow becomes 3.
  top_row_ = std::clamp(top_row_, fixed_rows_, std::max(fixed_rows_, Rows() - 1));
  return row_ != old_row || col_ != old_col;
}

void VSFlexGrid::Announce(bool current_changed) {
  Changed.Raise();
  if (current_changed) RowColChange.Raise();
}

void VSFlexGrid::Rows(int n) {
  if (n < 0) throw std::out_of_range("VSFlexGrid: negative row count");
  if (n > Rows()) {
    AppendRows(n - Rows());
    Announce(KeepPositionsInside());  // a grid that had no rows gets a current row
  } else if (n < Rows()) {
    EraseRows(n, Rows());
  }
}

void VSFlexGrid::Cols(int n) {
  if (n < 0) throw std::out_of_range("VSFlexGrid: negative column count");
  if (n == Cols()) return;
  if (n < Cols()) {
    find_.DropColumnsFrom(n);
    for (auto& row : rows_) {
      // A row stores cells only up to the last column it needed, so shorter rows have nothing to
      // cut.
      if (row.cells.size() > static_cast<std::size_t>(n))
        row.cells.resize(static_cast<std::size_t>(n));
      if (row.format) row.format->DropColumnsFrom(n);
      // Clears the bold marks of dropped columns, so that columns added later do not inherit them:
      // n = 3 gives the mask 7, which keeps columns 0 to 2. The condition also keeps the shift
      // count in range.
      if (n < grid_detail::GridRow::kBoldBits) row.bold_bits &= (std::uint64_t{1} << n) - 1;
    }
  }
  cols_.resize(static_cast<std::size_t>(n));
  fixed_cols_ = std::min(fixed_cols_, n);
  Revise();
  Announce(KeepPositionsInside());
}

void VSFlexGrid::FixedRows(int n) {
  if (n < 0) throw std::out_of_range("VSFlexGrid: negative fixed row count");
  if (n == fixed_rows_) return;
  // Rows are added before fixed_rows_ is raised, so the fixed rows never outnumber the rows.
  if (n > Rows()) AppendRows(n - Rows());
  fixed_rows_ = n;
  // Fixed rows are never outline nodes, so moving the boundary changes which rows belong to the
  // tree.
  TreeChanged();
  Revise();
  Announce(KeepPositionsInside());
}

void VSFlexGrid::FixedCols(int n) {
  if (n < 0) throw std::out_of_range("VSFlexGrid: negative fixed column count");
  if (n == fixed_cols_) return;
  // The rows need no change here: a cell gets storage when it is first written.
  if (n > Cols()) cols_.resize(static_cast<std::size_t>(n));
  fixed_cols_ = n;
  Revise();
  Announce(KeepPositionsInside());
}

void VSFlexGrid::MoveCurrent(int row, int col) {
  if (row == row_ && col == col_) return;
  row_ = row;
  col_ = col;
  Announce(true);
}

void VSFlexGrid::Row(int r) {
  CheckRow(r);
  MoveCurrent(r, col_);
}

void VSFlexGrid::Col(int c) {
  CheckCol(c);
  MoveCurrent(row_, c);
}

// A value outside the range is clamped, not refused as in Row and Col: with 50 rows and one fixed,
// 0 becomes 1 and 100 becomes 49. Scrolling is no content change, so the revision stays.
void VSFlexGrid::TopRow(int r) {
  const int old = top_row_;
  top_row_ = r;
  const bool current_changed = KeepPositionsInside();
  if (top_row_ != old || current_changed) Announce(current_changed);
}

// ---- cells ----

const Value& VSFlexGrid::Cell(int row, int col) const {
  CheckCell(row, col);
  return rows_[static_cast<std::size_t>(row)].CellAt(col);
}

void VSFlexGrid::Cell(int row, int col, Value v) {
  CheckCell(row, col);
  auto& r = rows_[static_cast<std::size_t>(row)];
  // Writing the value a cell already holds ends here, before any storage grows or an event is
  // raised.
  if (r.CellAt(col) == v) return;
  auto c = static_cast<std::size_t>(col);
  if (r.cells.size() <= c) {
    // Reserving the full width once spares the row repeated reallocation when its cells are filled
    // from left to right.
    r.cells.reserve(cols_.size());
    r.cells.resize(c + 1);
  }
  // The index is updated before the cell is overwritten, because old_text may view the stored
  // value and new_text may view v, which is moved from below. The scratch strings hold converted
  // text and must outlive both views.
  if (find_.Has(col)) {
    std::string old_scratch, new_scratch;
    std::string_view old_text = r.TextAt(col, old_scratch);
    std::string_view new_text =
        v.IsText() ? std::string_view(v.TextRef()) : std::string_view(new_scratch = v.ToText());
    find_.CellChanged(col, r.key, old_text, new_text);
  }
  r.cells[c] = std::move(v);
  // Counted before the event, so a Changed handler that reads ContentRevision sees the new number.
  Revise();
  Changed.Raise();
}

std::string VSFlexGrid::TextMatrix(int row, int col) const { return Cell(row, col).ToText(); }

void VSFlexGrid::TextMatrix(int row, int col, std::string_view text) {
  Cell(row, col, Value(text));
}

// ---- columns ----

bool VSFlexGrid::ColHidden(int col) const {
  CheckCol(col);
  return cols_[static_cast<std::size_t>(col)].hidden;
}

void VSFlexGrid::ColHidden(int col, bool hidden) {
  CheckCol(col);
  if (Assign(cols_[static_cast<std::size_t>(col)].hidden, hidden)) Revise();
}

int VSFlexGrid::ColWidth(int col) const {
  CheckCol(col);
  int w = cols_[static_cast<std::size_t>(col)].width;
  return w < 0 ? DefaultColWidth : w;
}

void VSFlexGrid::ColWidth(int col, int twips) {
  CheckCol(col);
  // Every negative width is stored as -1, so setting -5 and then -20 counts as one change.
  if (Assign(cols_[static_cast<std::size_t>(col)].width, twips < 0 ? -1 : twips)) Revise();
}

int VSFlexGrid::ColAlignment(int col) const {
  CheckCol(col);
  return cols_[static_cast<std::size_t>(col)].alignment;
}

void VSFlexGrid::ColAlignment(int col, int alignment) {
  CheckCol(col);
  if (Assign(cols_[static_cast<std::size_t>(col)].alignment, alignment)) Revise();
}

// ---- cell formats ----

grid_detail::RowFormat& VSFlexGrid::FormatOf(int row) {
  auto& r = rows_[static_cast<std::size_t>(row)];
  // A row gets a format object only when a format is first set, so readers must treat a null
  // pointer as no format of its own.
  if (!r.format) r.format = std::make_unique<grid_detail::RowFormat>();
  return *r.format;
}

namespace {

// Orders a range's corners: returns {low, high}.
std::pair<int, int> Ordered(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace

template <class Set>
void VSFlexGrid::SetFormatRange(int r1, int c1, int r2, int c2, Set set) {
  // Both corners are checked before the first row is touched, so a bad range throws with nothing
  // changed.
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  auto [rlo, rhi] = Ordered(r1, r2);
  auto [clo, chi] = Ordered(c1, c2);
  bool changed = false;
  // The call to set stands first on purpose: with changed in front, || would skip the rows after
  // the first change.
  for (int r = rlo; r <= rhi; ++r) changed = set(FormatOf(r), clo, chi) || changed;
  if (!changed) return;
  Revise();
  Changed.Raise();
}

int VSFlexGrid::CellAlignment(int row, int col) const {
  CheckCell(row, col);
  const auto& f = rows_[static_cast<std::size_t>(row)].format;
  std::optional<int> own = f ? f->Alignment(col) : std::nullopt;
  // The column's alignment is looked up at each read, so a later ColAlignment shows in cells
  // without their own.
  return own.value_or(cols_[static_cast<std::size_t>(col)].alignment);
}

void VSFlexGrid::CellAlignment(int r1, int c1, int r2, int c2, int alignment) {
  SetFormatRange(r1, c1, r2, c2, [&](grid_detail::RowFormat& f, int clo, int chi) {
    return f.Alignment(clo, chi, Cols(), alignment);
  });
}

VSFlexGrid::Color VSFlexGrid::CellBackColor(int row, int col) const {
  CheckCell(row, col);
  const auto& f = rows_[static_cast<std::size_t>(row)].format;
  return f ? f->BackColor(col) : 0;
}

void VSFlexGrid::CellBackColor(int r1, int c1, int r2, int c2, Color color) {
  SetFormatRange(r1, c1, r2, c2, [&](grid_detail::RowFormat& f, int clo, int chi) {
    return f.BackColor(clo, chi, Cols(), color);
  });
}

bool VSFlexGrid::CellFontBold(int row, int col) const {
  CheckCell(row, col);
  return rows_[static_cast<std::size_t>(row)].Bold(col);
}

void VSFlexGrid::CellFontBold(int row, int col, bool bold) {
  CheckCell(row, col);
  // Bold returns false when the cell already had this setting; the revision and the event are then
  // skipped.
  if (!rows_[static_cast<std::size_t>(row)].Bold(col, bold)) return;
  Revise();
  Changed.Raise();
}

}  // namespace platform

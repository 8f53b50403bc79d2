/*
 * Copies what a grid shows into a plain value and serves that value to Qt's table view.
 * TakeSnapshot does the reading, Show swaps the result in, and the model's answers come from that
 * copy alone, so they describe the grid as it was at the last snapshot shown. Rows are kept in
 * ascending grid order; the binary search from a grid row to a model row depends on it.
 */
#include "platform/qt/grid_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <algorithm>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

GridSnapshot::Row RowOf(const VSFlexGrid& grid, int r,
                        const std::vector<GridSnapshot::Column>& cols) {
  GridSnapshot::Row row;
  row.grid_row = r;
  row.level = grid.RowOutlineLevel(r);
  // A second or later fixed row is still stored as an ordinary row, but never counts as a node, so
  // it reports no children.
  row.node = grid.IsSubtotal(r) && r >= grid.FixedRows();
  const int first_child = row.node ? grid.GetNodeRow(r, VSFlexGrid::NodeFirstChild) : -1;
  row.has_children = first_child >= 0;
  // The row itself is shown, so its node is expanded exactly when its first child shows.
  row.expanded = row.has_children && !grid.RowHidden(first_child);
  // Hidden columns keep a default cell instead of being left out, so a column number indexes cells
  // directly in data().
  row.cells.resize(cols.size());
  for (std::size_t c = 0; c < cols.size(); ++c) {
    if (cols[c].hidden) continue;
    const int col = static_cast<int>(c);
    GridSnapshot::Cell& cell = row.cells[c];
    cell.text = ToQString(grid.TextMatrix(r, col));
    cell.back = static_cast<long>(grid.CellBackColor(r, col));
    cell.bold = grid.CellFontBold(r, col);
    cell.alignment = grid.CellAlignment(r, col);
  }
  return row;
}

}  // namespace

GridSnapshot TakeSnapshot(const VSFlexGrid& grid) {
  GridSnapshot s;
  s.outline_col = grid.OutlineCol();
  s.back_color = static_cast<long>(grid.BackColor());
  // Both counts are tested because row 0 is read below.
  s.has_caption_row = grid.FixedRows() >= 1 && grid.Rows() >= 1;
  s.columns.resize(static_cast<std::size_t>(grid.Cols()));
  for (int c = 0; c < grid.Cols(); ++c) {
    GridSnapshot::Column& col = s.columns[static_cast<std::size_t>(c)];
    col.hidden = grid.ColHidden(c);
    col.width = grid.ColWidth(c);
    if (s.has_caption_row) {
      col.caption = ToQString(grid.TextMatrix(0, c));
      col.caption_alignment = grid.CellAlignment(0, c);
    }
  }
  for (int r = 1; r < grid.Rows(); ++r)
    if (!grid.RowHidden(r)) s.rows.push_back(RowOf(grid, r, s.columns));
  return s;
}

// Codes run down the vertical positions first: code / 3 picks the horizontal part and code % 3 the
// vertical. Code 5 gives h[1] and v[2], centred at the bottom.
Qt::Alignment ToQtAlignment(int code) {
  if (code < 0 || code > 8) return Qt::AlignLeft | Qt::AlignVCenter;
  static constexpr Qt::AlignmentFlag h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::AlignmentFlag v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return h[code / 3] | v[code % 3];
}

// A reset makes attached views drop their selection and current index, so an equal snapshot is
// turned away before it starts.
bool GridModel::Show(GridSnapshot s) {
  if (s == shown_) return false;
  beginResetModel();
  shown_ = std::move(s);
  endResetModel();
  return true;
}

int GridModel::GridRow(int r) const {
  if (r < 0 || r >= static_cast<int>(shown_.rows.size())) return -1;
  return shown_.rows[static_cast<std::size_t>(r)].grid_row;
}

// With grid rows 1, 2 and 5 shown, g = 3 gives model row 2 (grid row 5) and g = 6 gives -1.
int GridModel::ModelRowAtOrAfter(int g) const {
  auto it = std::lower_bound(shown_.rows.begin(), shown_.rows.end(), g,
                             [](const GridSnapshot::Row& row, int v) { return row.grid_row < v; });
  return it == shown_.rows.end() ? -1 : static_cast<int>(it - shown_.rows.begin());
}

// With the same rows, g = 5 gives 2, but g = 3 gives -1 because the row found is grid row 5.
int GridModel::ModelRowOf(int g) const {
  const int r = ModelRowAtOrAfter(g);
  return r >= 0 && GridRow(r) == g ? r : -1;
}

// A table's cells have no children, so Qt expects 0 for a valid parent.
int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const GridSnapshot::Row& row = shown_.rows[static_cast<std::size_t>(index.row())];
  const GridSnapshot::Cell& cell = row.cells[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return cell.text;
    case Qt::BackgroundRole:
      return ToQColor(cell.back != 0 ? cell.back : shown_.back_color, QApplication::palette());
    case Qt::FontRole: {
      // An empty value leaves the view's font alone. The bold font below sets only its weight, so
      // Qt's styled delegate takes family and size from the view.
      if (!cell.bold) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQtAlignment(cell.alignment));
    case kOutlineLevelRole:
      return row.level;
    case kHasChildrenRole:
      return row.has_children;
    case kExpandedRole:
      return row.expanded;
    case kGridRowRole:
      return row.grid_row;
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const GridSnapshot::Column& col = shown_.columns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return col.caption;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(ToQtAlignment(col.caption_alignment));
  return {};
}

}  // namespace platform::qt

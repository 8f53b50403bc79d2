// VSFlexGrid: outline levels, nodes, collapse and expand, row visibility.
#include <algorithm>
#include <stdexcept>

#include "platform/VSFlexGrid.h"

namespace platform {

bool VSFlexNode::Expanded() const {
  return !grid_->rows_[static_cast<std::size_t>(row_)].collapsed;
}

void VSFlexNode::Expanded(bool v) {
  grid_->Assign(grid_->rows_[static_cast<std::size_t>(row_)].collapsed, !v);
}

int VSFlexNode::Children() const { return grid_->Tree().Children(row_); }

// Builds the tree only when it is needed and no longer valid, so several edits in a row cost one
// rebuild. RowHidden and NextShownRow read the collapsed flags from rows_, not from the tree.
const grid_detail::OutlineTree& VSFlexGrid::Tree() const {
  if (!tree_valid_) {
    tree_.Build(rows_, fixed_rows_);
    tree_valid_ = true;
  }
  return tree_;
}

// Does no range check of its own. A fixed row is never a node, even with its subtotal flag set.
bool VSFlexGrid::IsNodeRow(int row) const {
  return row >= fixed_rows_ && rows_[static_cast<std::size_t>(row)].subtotal;
}

int VSFlexGrid::RowOutlineLevel(int row) const {
  CheckRow(row);
  return rows_[static_cast<std::size_t>(row)].level;
}

void VSFlexGrid::RowOutlineLevel(int row, int level) {
  CheckRow(row);
  auto& r = rows_[static_cast<std::size_t>(row)];
  if (!Assign(r.level, level)) return;
  Revise();
  if (r.subtotal) TreeChanged();
}

bool VSFlexGrid::IsSubtotal(int row) const {
  CheckRow(row);
  return rows_[static_cast<std::size_t>(row)].subtotal;
}

void VSFlexGrid::IsSubtotal(int row, bool subtotal) {
  CheckRow(row);
  auto& r = rows_[static_cast<std::size_t>(row)];
  if (!Assign(r.subtotal, subtotal)) return;
  Revise();
  TreeChanged();
}

void VSFlexGrid::Outline(int level) {
  bool changed = false;
  for (int r = fixed_rows_; r < Rows(); ++r) {
    auto& row = rows_[static_cast<std::size_t>(r)];
    if (!row.subtotal) continue;
    // Outline(1) leaves level 0 nodes open and collapses level 1 and deeper; a negative level
    // expands every node.
    const bool collapsed = level >= 0 && row.level >= level;
    changed = changed || row.collapsed != collapsed;
    row.collapsed = collapsed;
  }
  // Raised once, after the loop, so that handlers meet all rows in their final state.
  if (changed) Changed.Raise();
}

std::optional<VSFlexNode> VSFlexGrid::GetNode(int row) {
  CheckRow(row);
  if (!IsNodeRow(row)) return std::nullopt;
  return VSFlexNode(*this, row);
}

int VSFlexGrid::GetNodeRow(int row, int which) const {
  CheckRow(row);
  // Checked before the kind of row, so an unknown relation throws even for a row that is no node.
  if (which < NodeParent || which > NodePreviousSibling)
    throw std::invalid_argument("VSFlexGrid::GetNodeRow: unknown node relation " +
                                std::to_string(which));
  if (!IsNodeRow(row)) return -1;
  const auto& t = Tree();
  switch (which) {
    case NodeParent:
      return t.Parent(row);
    case NodeFirstChild:
      return t.FirstChild(row);
    case NodeLastChild:
      return t.LastChild(row);
    case NodeFirstSibling:
      return t.FirstSibling(row);
    case NodeLastSibling:
      return t.LastSibling(row);
    case NodeNextSibling:
      return t.NextSibling(row);
    default:
      return t.PreviousSibling(row);
  }
}

// Walks up the ancestors until Parent gives a negative row. The row's own collapsed flag is not
// looked at: a collapsed node hides its descendants but stays shown itself.
bool VSFlexGrid::RowHidden(int row) const {
  CheckRow(row);
  const auto& t = Tree();
  for (int p = t.Parent(row); p >= 0; p = t.Parent(p))
    if (rows_[static_cast<std::size_t>(p)].collapsed) return true;
  return false;
}

int VSFlexGrid::RowHeight(int row) const {
  CheckRow(row);
  return std::max(row_height_min_, DefaultRowHeight);
}

// The first row at or after `row` that is not hidden, or Rows(). A hidden row lies inside
// a collapsed node; the walk jumps past the outermost one.
int VSFlexGrid::NextShownRow(int row) const {
  const auto& t = Tree();
  while (row < Rows()) {
    int outer = -1;
    // The walk goes on after a hit, so `outer` ends as the topmost collapsed ancestor. If node 2
    // ends at 10 and node 4 inside it at 7, both collapsed, row 5 jumps straight to 10; stopping
    // at node 4 would give 7, still hidden.
    for (int p = t.Parent(row); p >= 0; p = t.Parent(p))
      if (rows_[static_cast<std::size_t>(p)].collapsed) outer = p;
    if (outer < 0) return row;
    row = t.End(outer);
  }
  return Rows();
}

bool VSFlexGrid::RowIsVisible(int row) const {
  CheckRow(row);
  if (row < fixed_rows_) return true;
  if (row < top_row_ || RowHidden(row)) return false;
  int fixed_height = 0;
  for (int r = 0; r < fixed_rows_; ++r) fixed_height += RowHeight(r);
  const auto& t = Tree();
  int y = fixed_height;
  // y is the top edge of row r, so a row cut off at the bottom still counts as visible. With one
  // fixed row, rows 20 high and a height of 50, the tops at 20 and 40 are in view, 60 is not.
  for (int r = NextShownRow(top_row_); r < Rows() && y < Height();) {
    if (r == row) return true;
    if (r > row) return false;
    y += RowHeight(r);
    // After a shown row the next one is shown too, unless the row is a collapsed node.
    r = IsNodeRow(r) && rows_[static_cast<std::size_t>(r)].collapsed ? t.End(r) : r + 1;
  }
  return false;
}

}  // namespace platform

// A checker for the outline tree of a VSFlexGrid: recomputes parents, children, siblings,
// hidden rows and on-screen rows from the rows' levels, node marks and expanded states by
// the plain definitions (nearest earlier lower node, and so on, with no shortcuts) and
// compares them with what the grid answers. Quadratic: meant for test-sized grids.
//
// Use after every step of a test or a fuzz run:
//   EXPECT_TRUE(testsupport::GridTreeAgrees(grid));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VSFlexGrid.h"

namespace testsupport {

namespace grid_tree_detail {

// The outline as the definitions state it.
struct Reference {
  explicit Reference(platform::VSFlexGrid& g) : grid(g), rows(g.Rows()) {
    for (int r = 0; r < rows; ++r) {
      node.push_back(r >= g.FixedRows() && g.IsSubtotal(r));
      level.push_back(g.RowOutlineLevel(r));
      // Read through the grid's node only where it has one: a row the grid wrongly gives
      // no node is reported by GridTreeAgrees, never dereferenced here.
      const auto grid_node = g.GetNode(r);
      collapsed.push_back(node.back() && grid_node && !grid_node->Expanded());
    }
    for (int r = 0; r < rows; ++r) parent.push_back(ParentOf(r));
  }

  // Node: nearest earlier node of a lower level. Plain data row: nearest earlier node.
  int ParentOf(int r) const {
    if (r < grid.FixedRows()) return -1;
    for (int j = r - 1; j >= grid.FixedRows(); --j)
      if (node[At(j)] && (!node[At(r)] || level[At(j)] < level[At(r)])) return j;
    return -1;
  }
  std::vector<int> ChildrenOf(int r) const {
    std::vector<int> out;
    for (int j = 0; j < rows; ++j)
      if (node[At(j)] && parent[At(j)] == r) out.push_back(j);
    return out;
  }
  bool Hidden(int r) const {
    for (int p = parent[At(r)]; p >= 0; p = parent[At(p)])
      if (collapsed[At(p)]) return true;
    return false;
  }
  // Rows on screen: fixed rows, then the shown rows from TopRow while they start inside
  // the grid's height.
  std::vector<bool> OnScreen() const {
    std::vector<bool> shown(At(rows), false);
    int y = 0;
    for (int r = 0; r < grid.FixedRows(); ++r) {
      shown[At(r)] = true;
      y += grid.RowHeight(r);
    }
    for (int r = grid.TopRow(); r < rows && y < grid.Height(); ++r) {
      if (Hidden(r)) continue;
      shown[At(r)] = true;
      y += grid.RowHeight(r);
    }
    return shown;
  }
  static std::size_t At(int r) { return static_cast<std::size_t>(r); }

  platform::VSFlexGrid& grid;
  int rows;
  std::vector<bool> node, collapsed;
  std::vector<int> level, parent;
};

inline int FirstOr(const std::vector<int>& v) { return v.empty() ? -1 : v.front(); }
inline int LastOr(const std::vector<int>& v) { return v.empty() ? -1 : v.back(); }

}  // namespace grid_tree_detail

// Success when, for every row, being a node, every node relation, the children count,
// RowHidden and RowIsVisible agree with the reference computation (at any number of fixed
// rows, none included); otherwise the first difference.
inline ::testing::AssertionResult GridTreeAgrees(platform::VSFlexGrid& g) {
  using platform::VSFlexGrid;
  const grid_tree_detail::Reference ref(g);
  const std::vector<bool> on_screen = ref.OnScreen();
  auto differs = [](int row, const std::string& what, long want, long got) {
    return ::testing::AssertionFailure()
           << "row " << row << ": " << what << " is " << got << ", the reference says " << want;
  };
  for (int r = 0; r < ref.rows; ++r) {
    const auto at = grid_tree_detail::Reference::At(r);
    if (g.RowHidden(r) != ref.Hidden(r))
      return differs(r, "RowHidden", ref.Hidden(r), g.RowHidden(r));
    if (g.RowIsVisible(r) != on_screen[at])
      return differs(r, "RowIsVisible", on_screen[at], g.RowIsVisible(r));
    if (g.GetNode(r).has_value() != ref.node[at])
      return differs(r, "being an outline node", ref.node[at], g.GetNode(r).has_value());
    if (!ref.node[at]) {
      for (int which = VSFlexGrid::NodeParent; which <= VSFlexGrid::NodePreviousSibling; ++which)
        if (g.GetNodeRow(r, which) != -1)
          return differs(r, "GetNodeRow of a row that is no node, code " + std::to_string(which),
                         -1, g.GetNodeRow(r, which));
      continue;
    }
    const int p = ref.parent[at];
    const std::vector<int> children = ref.ChildrenOf(r);
    const std::vector<int> siblings = ref.ChildrenOf(p);
    int index = 0;
    while (siblings[static_cast<std::size_t>(index)] != r) ++index;
    const auto sibling = [&](int offset) {
      const int i = index + offset;
      return i < 0 || i >= static_cast<int>(siblings.size())
                 ? -1
                 : siblings[static_cast<std::size_t>(i)];
    };
    const int want[] = {p,
                        grid_tree_detail::FirstOr(children),
                        grid_tree_detail::LastOr(children),
                        grid_tree_detail::FirstOr(siblings),
                        grid_tree_detail::LastOr(siblings),
                        sibling(1),
                        sibling(-1)};
    for (int which = VSFlexGrid::NodeParent; which <= VSFlexGrid::NodePreviousSibling; ++which) {
      const int expected = want[which - 1];
      if (g.GetNodeRow(r, which) != expected)
        return differs(r, "GetNodeRow code " + std::to_string(which), expected,
                       g.GetNodeRow(r, which));
    }
    const int count = static_cast<int>(children.size());
    if (g.GetNode(r)->Children() != count)
      return differs(r, "Children", count, g.GetNode(r)->Children());
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport

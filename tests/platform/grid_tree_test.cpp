// VSFlexGrid outline tree: node relations, collapse and expand, Outline(n), removals and
// sorting, each step checked against the reference computation of the tree checker.
#include <gtest/gtest.h>

#include <set>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

using grid_test::Codes;
using grid_test::FillOutline;
using grid_test::SampleChart;
using testsupport::GridTreeAgrees;

// Each test starts from the same ten-row outline, changes it through nodes, levels, removals or
// sorting, and compares relations and hidden rows with literal row numbers. GridTreeAgrees then
// checks the same grid as a whole, so a step must satisfy both. Row 0 is the caption and rows 1 to
// 9 hold the accounts. A parent is the nearest node above with a lower level, so row numbers and
// parents shift as soon as a row goes or a level changes.
class GridTree : public ::testing::Test {
 protected:
  // The fatal assertion keeps a test body from running on an outline that is already inconsistent,
  // where later failures would mislead.
  void SetUp() override {
    FillOutline(g, SampleChart());
    ASSERT_TRUE(GridTreeAgrees(g));
  }
  // Rows that RowHidden reports.
  std::set<int> HiddenRows() {
    std::set<int> out;
    for (int r = 0; r < g.Rows(); ++r)
      if (g.RowHidden(r)) out.insert(r);
    return out;
  }
  VSFlexGrid g;
};

TEST_F(GridTree, NodeRelationsFollowLevelsAndOrder) {
  // -1 stands for no such node. Row 7 has level 2 and row 8 level 1, yet both have row 6 as
  // parent, since no level-1 node stands between 6 and 7; they count as siblings despite the
  // different levels.
  struct Case {
    int row, which, want;
  } cases[] = {
      {1, VSFlexGrid::NodeParent, -1},         {2, VSFlexGrid::NodeParent, 1},
      {3, VSFlexGrid::NodeParent, 2},          {4, VSFlexGrid::NodeParent, 1},
      {5, VSFlexGrid::NodeParent, 4},          {7, VSFlexGrid::NodeParent, 6},
      {8, VSFlexGrid::NodeParent, 6},          {9, VSFlexGrid::NodeParent, -1},
      {1, VSFlexGrid::NodeFirstChild, 2},      {1, VSFlexGrid::NodeLastChild, 4},
      {6, VSFlexGrid::NodeFirstChild, 7},      {6, VSFlexGrid::NodeLastChild, 8},
      {3, VSFlexGrid::NodeFirstChild, -1},     {9, VSFlexGrid::NodeLastChild, -1},
      {1, VSFlexGrid::NodeFirstSibling, 1},    {6, VSFlexGrid::NodeLastSibling, 9},
      {1, VSFlexGrid::NodeNextSibling, 6},     {6, VSFlexGrid::NodePreviousSibling, 1},
      {4, VSFlexGrid::NodePreviousSibling, 2}, {4, VSFlexGrid::NodeNextSibling, -1},
      {7, VSFlexGrid::NodeNextSibling, 8},     {8, VSFlexGrid::NodeFirstSibling, 7},
      {9, VSFlexGrid::NodeNextSibling, -1},    {1, VSFlexGrid::NodePreviousSibling, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(g.GetNodeRow(c.row, c.which), c.want) << "row " << c.row << " code " << c.which;
  // Only direct children count: row 1 has four descendants (2 to 5) but two children, 2 and 4.
  struct Count {
    int row, children;
  } counts[] = {{1, 2}, {2, 1}, {3, 0}, {4, 1}, {6, 2}, {7, 0}, {9, 0}};
  for (const auto& c : counts) EXPECT_EQ(g.GetNode(c.row)->Children(), c.children) << c.row;
}

// Row 1 spans rows 2 to 5. Its last child is 4, while 5 is a child of 4, so a removal that stopped
// at the last child would leave row 5 behind.
TEST_F(GridTree, LastChildIsNotTheLastDescendant) {
  EXPECT_EQ(g.GetNodeRow(1, VSFlexGrid::NodeLastChild), 4);
  EXPECT_EQ(g.TextMatrix(4, 0), "100102");
  // Removing the whole node takes the last descendant (row 5) with it.
  g.RemoveNode(1);
  EXPECT_EQ(Codes(g), (std::vector<std::string>{"1002", "100201", "100202", "1003"}));
  EXPECT_TRUE(GridTreeAgrees(g));
}

// A row without a node gives an empty GetNode and -1 for its parent, not an exception. Row 3 also
// stops counting as a child of row 2 once it is plain, although collapsing row 2 still hides it.
TEST_F(GridTree, CaptionRowAndPlainRowsAreNoNodes) {
  EXPECT_FALSE(g.GetNode(0));
  EXPECT_EQ(g.GetNodeRow(0, VSFlexGrid::NodeParent), -1);
  g.IsSubtotal(3, false);  // 10010101 becomes a plain row of 100101
  EXPECT_FALSE(g.GetNode(3));
  EXPECT_EQ(g.GetNodeRow(3, VSFlexGrid::NodeParent), -1);
  EXPECT_EQ(g.GetNode(2)->Children(), 0);
  EXPECT_TRUE(GridTreeAgrees(g));
  g.GetNode(2)->Expanded(false);  // a plain row is hidden with the node above it
  EXPECT_TRUE(g.RowHidden(3));
  EXPECT_TRUE(GridTreeAgrees(g));
}

// Rows run from 0 to 9, so 10 and -1 are just outside. A bad relation code and a bad row raise
// different exception types.
TEST_F(GridTree, UnknownRelationAndOutsideRowsThrow) {
  EXPECT_THROW(g.GetNodeRow(1, 0), std::invalid_argument);
  EXPECT_THROW(g.GetNodeRow(1, 8), std::invalid_argument);
  EXPECT_THROW(g.GetNodeRow(10, VSFlexGrid::NodeParent), std::out_of_range);
  EXPECT_THROW(g.GetNode(-1), std::out_of_range);
}

TEST_F(GridTree, CollapsingHidesDescendantsAndExpandingShowsChildren) {
  g.GetNode(1)->Expanded(false);
  EXPECT_EQ(HiddenRows(), (std::set<int>{2, 3, 4, 5}));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.GetNode(2)->Expanded(false);  // a node inside a collapsed one keeps its own state
  // Expanding row 1 brings back 2, 4 and 5, but 3 stays hidden because row 2 was collapsed in the
  // meantime. Expanding does not reset the nodes below.
  g.GetNode(1)->Expanded(true);
  EXPECT_EQ(HiddenRows(), (std::set<int>{3}));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.UserToggleNode(2);
  EXPECT_TRUE(g.GetNode(2)->Expanded());
  EXPECT_EQ(HiddenRows(), std::set<int>{});
  EXPECT_TRUE(GridTreeAgrees(g));
  EXPECT_THROW(g.UserToggleNode(0), std::invalid_argument);
}

// Outline(n) expands nodes with a level below n and collapses those at n or deeper. For n = 1,
// rows 1 and 6 open while 2 and 4 close, which hides 3 and 5. Each case runs on the state the
// previous one left, so it must also reopen what was collapsed before.
TEST_F(GridTree, OutlineExpandsAboveTheLevelAndCollapsesTheRest) {
  struct Case {
    int level;
    std::set<int> hidden;
  } cases[] = {
      {0, {2, 3, 4, 5, 7, 8}},  // only the top-level accounts show
      {1, {3, 5}},              // level-1 nodes collapsed; 100201 (level 2) shows under 1002
      {2, {}},                  // level-2 nodes collapsed, but they have no children
      {-1, {}},
  };
  for (const auto& c : cases) {
    g.Outline(c.level);
    EXPECT_EQ(HiddenRows(), c.hidden) << "Outline " << c.level;
    EXPECT_TRUE(GridTreeAgrees(g)) << "Outline " << c.level;
  }
  g.Outline(1);
  EXPECT_TRUE(g.GetNode(1)->Expanded());
  EXPECT_FALSE(g.GetNode(2)->Expanded());
  // Row 7 has no children, yet its own state is still set to collapsed.
  EXPECT_FALSE(g.GetNode(7)->Expanded());
}

// RemoveItem takes a single row, unlike RemoveNode. Rows 7 and 8 move up to 6 and 7, and each
// looks upwards again for a lower level: level 2 stops at row 4 (level 1), level 1 passes it and
// stops at row 1 (level 0). Row 1 then has children 2, 4 and 7.
TEST_F(GridTree, RemoveItemOfANodeHandsItsChildrenToTheNearestLowerNode) {
  g.RemoveItem(6);  // 1002 goes; 100201 (level 2) now follows 10010201 (level 2)
  EXPECT_EQ(g.GetNodeRow(6, VSFlexGrid::NodeParent), 4);  // 100102, level 1
  EXPECT_EQ(g.GetNodeRow(7, VSFlexGrid::NodeParent), 1);  // 100202 goes to 1001
  EXPECT_EQ(g.GetNode(1)->Children(), 3);
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST_F(GridTree, RemoveNodeOfALeafOrAPlainRowRemovesOneRow) {
  g.RemoveNode(7);
  EXPECT_EQ(g.Rows(), 9);
  EXPECT_EQ(g.GetNode(6)->Children(), 1);
  EXPECT_TRUE(GridTreeAgrees(g));
  // Once row 2 is plain it owns no rows, so the removal must not take 10010101 below it, which
  // moves up to row 2.
  g.IsSubtotal(2, false);
  g.RemoveNode(2);  // a plain row: only itself
  EXPECT_EQ(Codes(g).front(), "1001");
  EXPECT_EQ(g.TextMatrix(2, 0), "10010101");
  EXPECT_TRUE(GridTreeAgrees(g));
}

// Working from the bottom up keeps the remaining row numbers valid: 9 goes alone, 6 takes 7 and 8,
// and 1 takes 2 to 5.
TEST_F(GridTree, RemovingTheLastNodeLeavesTheCaption) {
  g.RemoveNode(9);
  g.RemoveNode(6);
  g.RemoveNode(1);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "科目编码");
  EXPECT_TRUE(GridTreeAgrees(g));
}

// Before the sort the collapsed 1001 stands above 100201; afterwards 100101 follows it. The
// collapsed state travels with the row, but what it hides is worked out from the new order, so row
// 2 is hidden and 100201 belongs to 1002.
TEST_F(GridTree, SortKeepsEachRowsLevelAndNodeState) {
  VSFlexGrid s;
  FillOutline(s, {{"1002", 0}, {"100101", 1}, {"1001", 0}, {"100201", 1}});
  s.GetNode(3)->Expanded(false);  // 1001
  s.Col(0);
  s.Sort(VSFlexGrid::SortStringAscending);
  EXPECT_EQ(Codes(s), (std::vector<std::string>{"1001", "100101", "1002", "100201"}));
  EXPECT_FALSE(s.GetNode(1)->Expanded());
  EXPECT_EQ(s.RowOutlineLevel(2), 1);
  EXPECT_TRUE(s.RowHidden(2));
  EXPECT_EQ(s.GetNodeRow(4, VSFlexGrid::NodeParent), 3);
  EXPECT_TRUE(GridTreeAgrees(s));
}

TEST_F(GridTree, LevelsChangedAfterBuildingAreSeen) {
  g.RowOutlineLevel(4, 2);  // 100102 becomes a child of 100101
  EXPECT_EQ(g.GetNodeRow(4, VSFlexGrid::NodeParent), 2);
  EXPECT_EQ(g.GetNodeRow(5, VSFlexGrid::NodeParent), 2);  // 10010201 moves along with it
  EXPECT_EQ(g.GetNode(1)->Children(), 1);
  EXPECT_TRUE(GridTreeAgrees(g));
}

// The caption takes one of the four row heights, and hidden rows take none. With row 1 collapsed,
// the three data places go to rows 1, 6 and 7, so 8 falls off the screen.
TEST_F(GridTree, RowIsVisibleFollowsTopRowHeightAndCollapse) {
  const int h = g.RowHeight(0);
  g.Move(0, 0, 6000, h * 4);  // the caption and three data rows
  EXPECT_TRUE(g.RowIsVisible(0));
  EXPECT_TRUE(g.RowIsVisible(3));
  EXPECT_FALSE(g.RowIsVisible(4));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.GetNode(1)->Expanded(false);  // 1001, 1002, 100201 now fill the screen
  EXPECT_FALSE(g.RowIsVisible(2));
  EXPECT_TRUE(g.RowIsVisible(7));
  EXPECT_FALSE(g.RowIsVisible(8));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.TopRow(8);
  EXPECT_FALSE(g.RowIsVisible(7));
  EXPECT_TRUE(g.RowIsVisible(8));
  EXPECT_TRUE(g.RowIsVisible(9));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.TopRow(3);  // a hidden top row: the screen starts at the next shown row
  EXPECT_TRUE(g.RowIsVisible(6));
  EXPECT_FALSE(g.RowIsVisible(3));
  EXPECT_TRUE(GridTreeAgrees(g));
  // At double height the same window holds the caption and one data row, so row 8, which would fit
  // at the old height, no longer does.
  g.RowHeightMin(h * 2);  // taller rows: fewer fit
  EXPECT_EQ(g.RowHeight(1), h * 2);
  EXPECT_FALSE(g.RowIsVisible(8));
  EXPECT_TRUE(GridTreeAgrees(g));
}

}  // namespace
}  // namespace platform

// VSFlexGrid outline at its edges: every outline call with a row outside the grid is
// refused with std::out_of_range and changes nothing; trees in a grid without fixed rows
// follow the same rules, checked against the reference computation after each step.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

using grid_test::Codes;
using grid_test::FillOutline;
using grid_test::SampleChart;
using testsupport::GridTreeAgrees;

// What a row of the grid holds and shows, to see that a refused call changed nothing.
struct RowState {
  std::string code;
  int level;
  bool subtotal, expanded, hidden;
  // Compares every member, so a difference in any recorded property makes two snapshots unequal.
  bool operator==(const RowState&) const = default;
};

std::vector<RowState> StateOf(VSFlexGrid& g) {
  std::vector<RowState> out;
  for (int r = 0; r < g.Rows(); ++r) {
    // GetNode may give nothing for a row that is not a node; such a row is recorded as expanded,
    // which keeps snapshots comparable.
    const auto node = g.GetNode(r);
    out.push_back({g.TextMatrix(r, 0), g.RowOutlineLevel(r), g.IsSubtotal(r),
                   node ? node->Expanded() : true, g.RowHidden(r)});
  }
  return out;
}

struct OutlineCall {
  const char* name;
  // Gives calls with different parameters one common shape, so a single loop can try them all with
  // the same rows.
  std::function<void(VSFlexGrid&, int row)> call;
};

const std::vector<OutlineCall>& OutlineCalls() {
  // Reads discard their result because the tests look at the exception alone. The writes and
  // removals are the entries that could damage the grid if the row were checked too late.
  static const std::vector<OutlineCall> calls = {
      {"RowOutlineLevel read", [](VSFlexGrid& g, int r) { (void)g.RowOutlineLevel(r); }},
      {"RowOutlineLevel write", [](VSFlexGrid& g, int r) { g.RowOutlineLevel(r, 1); }},
      {"IsSubtotal read", [](VSFlexGrid& g, int r) { (void)g.IsSubtotal(r); }},
      {"IsSubtotal write", [](VSFlexGrid& g, int r) { g.IsSubtotal(r, true); }},
      {"GetNode", [](VSFlexGrid& g, int r) { (void)g.GetNode(r); }},
      {"GetNodeRow parent", [](VSFlexGrid& g, int r) { (void)g.GetNodeRow(r, 1); }},
      {"GetNodeRow last child", [](VSFlexGrid& g, int r) { (void)g.GetNodeRow(r, 3); }},
      {"GetNodeRow previous sibling", [](VSFlexGrid& g, int r) { (void)g.GetNodeRow(r, 7); }},
      {"RowHidden", [](VSFlexGrid& g, int r) { (void)g.RowHidden(r); }},
      {"RowIsVisible", [](VSFlexGrid& g, int r) { (void)g.RowIsVisible(r); }},
      {"RowHeight", [](VSFlexGrid& g, int r) { (void)g.RowHeight(r); }},
      {"RemoveItem", [](VSFlexGrid& g, int r) { g.RemoveItem(r); }},
      {"RemoveNode", [](VSFlexGrid& g, int r) { g.RemoveNode(r); }},
      {"UserToggleNode", [](VSFlexGrid& g, int r) { g.UserToggleNode(r); }},
  };
  return calls;
}

// Rows just outside each end of the grid and far outside it.
std::vector<int> RowsOutside(const VSFlexGrid& g) {
  // For the ten-row sample this gives -1, 10, 11, the two int limits and -10. The limits matter
  // because a check that first computes row + 1 or row - 1 would overflow.
  return {-1, g.Rows(), g.Rows() + 1, INT_MAX, INT_MIN, -g.Rows()};
}

TEST(GridOutlineEdges, EveryOutlineCallRefusesARowOutsideTheGridAndChangesNothing) {
  VSFlexGrid g;
  FillOutline(g, SampleChart());
  // One collapsed node gives the snapshot both folded and hidden rows, so a refused call that
  // reset either would be noticed. The counter is connected afterwards and so starts at 0.
  g.GetNode(1)->Expanded(false);
  const std::vector<RowState> before = StateOf(g);
  int changes = 0;
  g.Changed.Connect([&] { ++changes; });
  for (const OutlineCall& c : OutlineCalls()) {
    for (int row : RowsOutside(g)) {
      SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(row));
      EXPECT_THROW(c.call(g, row), std::out_of_range);
      EXPECT_EQ(changes, 0);
      // The state is compared after every single call, so a failure points to the call and row
      // named in the trace.
      EXPECT_EQ(StateOf(g), before);
    }
  }
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST(GridOutlineEdges, AGridWithoutRowsRefusesEveryRow) {
  VSFlexGrid g;
  g.Rows(0);
  ASSERT_EQ(g.Row(), -1);
  // Row 0 is outside too when there are no rows, so it joins the values that must be refused.
  for (const OutlineCall& c : OutlineCalls())
    for (int row : {-1, 0, 1, INT_MAX}) {
      EXPECT_THROW(c.call(g, row), std::out_of_range) << c.name << " row " << row;
    }
  g.Outline(0);  // no row to act on: nothing happens
  EXPECT_EQ(g.Rows(), 0);
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST(GridOutlineEdges, FindRowStartingOutsideTheGridFindsNothingOrStartsAtTheData) {
  VSFlexGrid g;
  FillOutline(g, SampleChart());
  // A start below the data, however far, is treated as the first data row, whereas a start at or
  // past Rows() finds nothing.
  EXPECT_EQ(g.FindRow(Value("1001"), INT_MIN), 1);
  EXPECT_EQ(g.FindRow(Value("1001"), -5), 1);
  EXPECT_EQ(g.FindRow(Value("1003"), g.Rows() - 1), g.Rows() - 1);
  EXPECT_EQ(g.FindRow(Value("1003"), g.Rows()), -1);
  EXPECT_EQ(g.FindRow(Value("1003"), INT_MAX), -1);
}

// The sample chart with no caption row: row 0 is the first account.
class GridWithoutFixedRows : public ::testing::Test {
 protected:
  void SetUp() override {
    FillOutline(g, SampleChart());
    // FillOutline always writes a caption row, so it is removed here, and FixedRows(0) then turns
    // the first account into a data row. The height is set again because the grid now has nine
    // rows instead of ten. Codes starts at FixedRows(), so its front is row 0.
    g.RemoveItem(0);
    g.FixedRows(0);
    g.TopRow(0);
    g.Move(0, 0, 6000, g.RowHeight(0) * (g.Rows() + 1));
    ASSERT_EQ(Codes(g).front(), "1001");
    ASSERT_TRUE(GridTreeAgrees(g));
  }
  VSFlexGrid g;
};

TEST_F(GridWithoutFixedRows, RowZeroIsANodeAndTheRelationsFollowTheLevels) {
  // Rows are one lower than in the sample chart. Row 0's last child is 3, not its last descendant
  // 4. Row 6 is at level 2 directly under row 5 at level 0, so 5 is its parent; row 7, at level 1,
  // has the same parent, which makes 6 its previous sibling although their levels differ.
  struct Case {
    int row, which, want;
  } cases[] = {
      {0, VSFlexGrid::NodeParent, -1},         {0, VSFlexGrid::NodeFirstChild, 1},
      {0, VSFlexGrid::NodeLastChild, 3},       {0, VSFlexGrid::NodeFirstSibling, 0},
      {0, VSFlexGrid::NodeNextSibling, 5},     {0, VSFlexGrid::NodePreviousSibling, -1},
      {1, VSFlexGrid::NodeParent, 0},          {6, VSFlexGrid::NodeParent, 5},
      {8, VSFlexGrid::NodeFirstSibling, 0},    {8, VSFlexGrid::NodePreviousSibling, 5},
      {7, VSFlexGrid::NodePreviousSibling, 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(g.GetNodeRow(c.row, c.which), c.want) << "row " << c.row << " code " << c.which;
  ASSERT_TRUE(g.GetNode(0));
  // The children are rows 1 and 3; the grandchildren 2 and 4 do not count.
  EXPECT_EQ(g.GetNode(0)->Children(), 2);
}

TEST_F(GridWithoutFixedRows, CollapseOutlineRemoveAndSortKeepTheTreeSound) {
  // The steps build on each other and must stay in this order. Row 0 is expanded again by
  // Outline(-1), so the toggle collapses it, and the next step removes a collapsed node while its
  // branch is hidden. The remaining codes are already in byte order, so the sort leaves 100101
  // first for the last step.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"collapse row 0", [&] { g.GetNode(0)->Expanded(false); }},
      {"outline 0", [&] { g.Outline(0); }},
      {"outline 1", [&] { g.Outline(1); }},
      {"scroll", [&] { g.TopRow(3); }},
      {"expand all", [&] { g.Outline(-1); }},
      {"short grid", [&] { g.Move(0, 0, 6000, g.RowHeight(0) * 3); }},
      {"toggle row 0", [&] { g.UserToggleNode(0); }},
      {"remove row 0 alone", [&] { g.RemoveItem(0); }},
      {"sort", [&] { g.Col(0), g.Sort(VSFlexGrid::SortStringAscending); }},
      {"remove first node", [&] { g.RemoveNode(0); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    // Checking after each step names the first one that breaks the tree, instead of finding the
    // damage at the end.
    EXPECT_TRUE(GridTreeAgrees(g)) << "after " << name;
  }
  // 1001 went alone, then 100101 with its child.
  EXPECT_EQ(Codes(g),
            (std::vector<std::string>{"100102", "10010201", "1002", "100201", "100202", "1003"}));
}

TEST_F(GridWithoutFixedRows, CollapsingRowZeroHidesItsBranchButNotItself) {
  g.GetNode(0)->Expanded(false);
  EXPECT_FALSE(g.RowHidden(0));
  EXPECT_TRUE(g.RowIsVisible(0));
  // Rows 1 to 4 are the children and grandchildren of 1001; row 5 is 1002, the next top-level
  // account, and must stay in view.
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(g.RowHidden(r)) << r;
  EXPECT_FALSE(g.RowHidden(5));
  EXPECT_TRUE(g.RowIsVisible(5));
  EXPECT_TRUE(GridTreeAgrees(g));
}

}  // namespace
}  // namespace platform

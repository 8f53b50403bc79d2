// VSFlexGrid driven the way the account list uses it: a loaded array becomes a sorted,
// collapsed outline; an account is brought into view; a subtree is re-marked row by row
// and rows showing a flag are removed one node at a time. The tree checker runs after
// every step.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

using testsupport::GridTreeAgrees;

constexpr int kCode = 0, kUse = 1, kLevel = 2;

// Rows of (code, in use, stored level), out of order, with a level that skips (1004's
// sub-account is stored at level 3).
ValueArray Accounts() {
  const struct {
    const char* code;
    int use, level;
  } rows[] = {{"1002", 1, 1},     {"100201", 1, 2}, {"1001", 1, 1},     {"100101", 0, 2},
              {"10010101", 1, 3}, {"100102", 1, 2}, {"10040101", 1, 3}, {"1004", 1, 1}};
  ValueArray a;
  for (const auto& r : rows) a.AppendRow({Value(r.code), Value(r.use), Value(r.level)});
  return a;
}

class GridAccountFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Rows(1);
    g.Cols(3);
    g.FixedCols(0);
    g.TextMatrix(0, kCode, "科目编码");
    g.Move(0, 0, 6000, 20 * g.RowHeight(0));
    g.LoadArray(Accounts());
    // Outline from the stored levels, then every branch collapsed.
    g.Outline(-1);
    g.Col(kCode);
    g.Sort(VSFlexGrid::SortStringAscending);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
      g.IsSubtotal(r, true);
      g.RowOutlineLevel(r, g.Cell(r, kLevel).ToInt() - 1);
      g.CellFontBold(r, kCode, true);
    }
    const int deepest = static_cast<int>(
        g.Aggregate(VSFlexGrid::AggregateMax, g.FixedRows(), kLevel, g.Rows() - 1, kLevel));
    for (int level = deepest - 1; level >= 0; --level) g.Outline(level);
    ASSERT_TRUE(GridTreeAgrees(g));
  }
  std::set<std::string> ShownCodes() {
    std::set<std::string> out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
      if (!g.RowHidden(r)) out.insert(g.TextMatrix(r, kCode));
    return out;
  }
  // Makes the account's row current and expands every node above it.
  void Locate(const std::string& code) {
    const int r = g.FindRow(Value(code), -1, kCode);
    ASSERT_GE(r, 0) << code;
    g.Row(r);
    if (!g.RowIsVisible(r)) g.TopRow(r);
    for (int p = g.GetNodeRow(r, VSFlexGrid::NodeParent); p != -1;
         p = g.GetNodeRow(p, VSFlexGrid::NodeParent))
      g.GetNode(p)->Expanded(true);
  }
  VSFlexGrid g;
};

TEST_F(GridAccountFlow, LoadedAccountsFormACollapsedTreeInCodeOrder) {
  EXPECT_EQ(grid_test::Codes(g), (std::vector<std::string>{"1001", "100101", "10010101", "100102",
                                                           "1002", "100201", "1004", "10040101"}));
  EXPECT_EQ(ShownCodes(), (std::set<std::string>{"1001", "1002", "1004"}));
  EXPECT_EQ(g.RowOutlineLevel(8), 2);
  EXPECT_EQ(g.GetNodeRow(8, VSFlexGrid::NodeParent), 7);  // the skipped level hangs below 1004
  EXPECT_TRUE(g.CellFontBold(3, kCode));
}

TEST_F(GridAccountFlow, LocatingAnAccountExpandsItsAncestorsOnly) {
  Locate("10010101");
  EXPECT_EQ(g.TextMatrix(g.Row(), kCode), "10010101");
  EXPECT_EQ(ShownCodes(),
            (std::set<std::string>{"1001", "100101", "10010101", "100102", "1002", "1004"}));
  EXPECT_TRUE(g.RowIsVisible(g.Row()));
  EXPECT_TRUE(GridTreeAgrees(g));
  g.Move(0, 0, 6000, 3 * g.RowHeight(0));  // two data rows fit: the current one is below
  Locate("100201");
  EXPECT_EQ(g.TopRow(), g.Row());
  EXPECT_TRUE(g.RowIsVisible(g.Row()));
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST_F(GridAccountFlow, ASubtreeIsReMarkedFromItsFirstToItsLastChild) {
  const int r = g.FindRow(Value("1001"), -1, kCode);
  const int first = g.GetNodeRow(r, VSFlexGrid::NodeFirstChild);
  const int last = g.GetNodeRow(r, VSFlexGrid::NodeLastChild);
  ASSERT_EQ(g.GetNode(r)->Children(), 2);
  auto mark = [this](int i) {
    g.CellBackColor(i, 0, i, g.Cols() - 1, 0xC0E0FF);
    g.Cell(i, kUse, Value(0));
  };
  mark(r);
  for (int i = first; i <= last; ++i) mark(i);  // 10010101 too: it lies between the two
  EXPECT_EQ(g.FindRow(Value(0), -1, kUse), 1);
  EXPECT_EQ(g.FindRow(Value(0), 5, kUse), -1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(g.CellBackColor(i, 2), 0xC0E0FF) << i;
  EXPECT_EQ(g.CellBackColor(5, 0), 0);
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST_F(GridAccountFlow, RowsShowingAFlagAreRemovedOneNodeAtATime) {
  g.Cell(g.FindRow(Value("1004"), -1, kCode), kUse, Value(0));
  int removals = 0;
  for (int r = g.FindRow(Value(0), -1, kUse); r != -1; r = g.FindRow(Value(0), -1, kUse)) {
    auto node = g.GetNode(r);
    if (node && node->Children() > 0) {
      g.RemoveNode(r);
    } else {
      g.RemoveItem(r);
    }
    ++removals;
    ASSERT_TRUE(GridTreeAgrees(g)) << "after removal " << removals;
  }
  EXPECT_EQ(removals, 2);  // 100101 with its sub-account, 1004 with its sub-account
  EXPECT_EQ(grid_test::Codes(g), (std::vector<std::string>{"1001", "100102", "1002", "100201"}));
  EXPECT_EQ(g.GetNode(1)->Children(), 1);
}

}  // namespace
}  // namespace platform

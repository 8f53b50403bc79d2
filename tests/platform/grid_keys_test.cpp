// VSFlexGrid from the keyboard: the navigation keys move the current row over the rows a
// user sees, Left/Right and +/- fold branches, and a handler that takes the key stops the
// grid's own reaction.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid_fixture.h"
#include "platform/keys.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

class GridKeys : public ::testing::Test {
 protected:
  void SetUp() override { grid_test::FillOutline(g, grid_test::SampleChart()); }
  // Collapses the node at the row of code (rows 1.. of the sample chart).
  void Collapse(int row) { g.GetNode(row)->Expanded(false); }
  std::string Current() const { return g.TextMatrix(g.Row(), 0); }
  VSFlexGrid g;
};

TEST_F(GridKeys, NavigationKeysWalkTheShownRows) {
  Collapse(1);  // 1001's branch (rows 2-5) is hidden
  struct Step {
    int key;
    const char* then;
  } steps[] = {
      {vbKeyDown, "1001"},  // from the caption row: the first account
      {vbKeyDown, "1002"}, {vbKeyDown, "100201"}, {vbKeyUp, "1002"},
      {vbKeyUp, "1001"},   {vbKeyUp, "1001"},    // not above the first row
      {vbKeyEnd, "1003"},  {vbKeyDown, "1003"},  // not below the last row
      {vbKeyHome, "1001"},
  };
  for (const Step& s : steps) {
    g.UserKeyDown(s.key);
    EXPECT_EQ(Current(), s.then) << "after key " << s.key;
  }
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
}

// A grid with room for one data row (or for less than one) pages by one row.
TEST_F(GridKeys, PageKeysMoveOneRowWhenOneRowFits) {
  for (int room : {g.RowHeight(1), g.RowHeight(1) + g.RowHeight(1) / 2, g.RowHeight(1) / 2}) {
    SCOPED_TRACE(room);
    g.Height(g.RowHeight(0) + room);
    g.Row(3);
    g.TopRow(3);
    for (auto [key, row] : {std::pair{vbKeyPageDown, 4}, std::pair{vbKeyPageDown, 5},
                            std::pair{vbKeyPageUp, 4}, std::pair{vbKeyPageUp, 3}}) {
      g.UserKeyDown(key);
      EXPECT_EQ(g.Row(), row) << "after key " << key;
      EXPECT_TRUE(g.RowIsVisible(row));
    }
    EXPECT_EQ(g.TopRow(), 3);
  }
}

TEST_F(GridKeys, PageKeysMoveByTheRowsThatFitAndScrollIntoView) {
  g.Height(g.RowHeight(0) * 4);  // the caption row and three data rows
  g.UserKeyDown(vbKeyPageDown);  // from the caption row: three rows below the first
  EXPECT_EQ(g.Row(), 4);
  g.UserKeyDown(vbKeyPageDown);
  EXPECT_EQ(g.Row(), 7);
  EXPECT_TRUE(g.RowIsVisible(7));
  EXPECT_EQ(g.TopRow(), 5);
  g.UserKeyDown(vbKeyPageDown);  // stops at the last row
  EXPECT_EQ(g.Row(), 9);
  g.UserKeyDown(vbKeyPageUp);
  EXPECT_EQ(g.Row(), 6);
  g.UserKeyDown(vbKeyHome);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(GridKeys, LeftAndRightFoldTheCurrentBranch) {
  g.Row(2);  // 100101, with one child
  g.UserKeyDown(vbKeyLeft);
  EXPECT_TRUE(g.RowHidden(3));
  EXPECT_EQ(g.Row(), 2);
  g.UserKeyDown(vbKeyLeft);  // already collapsed: up to the parent
  EXPECT_EQ(g.Row(), 1);
  g.UserKeyDown(vbKeySubtract);
  EXPECT_TRUE(g.RowHidden(2));
  g.UserKeyDown(vbKeyAdd);
  EXPECT_FALSE(g.RowHidden(2));
  EXPECT_TRUE(g.RowHidden(3));  // the inner node stays collapsed
  g.Row(2);
  g.UserKeyDown(vbKeyRight);
  EXPECT_FALSE(g.RowHidden(3));
  g.Row(9);  // 1003: no children, no parent
  g.UserKeyDown(vbKeyLeft);
  g.UserKeyDown(vbKeyRight);
  EXPECT_EQ(g.Row(), 9);
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
}

TEST_F(GridKeys, FromAHiddenRowTheKeysStartAtTheNodeThatHidesIt) {
  g.Row(3);  // 10010101
  Collapse(1);
  g.UserKeyDown(vbKeyDown);
  EXPECT_EQ(Current(), "1002");
}

TEST_F(GridKeys, AHandlerThatTakesTheKeyStopsTheGrid) {
  std::vector<int> seen;
  g.KeyDown.Connect([&](int& key, int) {
    seen.push_back(key);
    if (key == vbKeyDown) key = 0;
  });
  std::vector<int> typed;
  g.KeyPress.Connect([&](int& key) { typed.push_back(key); });
  g.Row(1);
  g.UserKeyDown(vbKeyDown);
  EXPECT_EQ(g.Row(), 1);
  g.UserKeyDown(vbKeyEnd);
  EXPECT_EQ(g.Row(), 9);
  g.UserKeyPress('7');
  EXPECT_EQ(seen, (std::vector<int>{vbKeyDown, vbKeyEnd}));
  EXPECT_EQ(typed, (std::vector<int>{'7'}));
}

TEST_F(GridKeys, KeysAreLostWhileTheGridCannotBeReached) {
  g.Row(1);
  g.Enabled(false);
  g.UserKeyDown(vbKeyDown);
  EXPECT_EQ(g.Row(), 1);
}

TEST(GridKeysEmpty, KeysOnAGridWithoutDataRowsChangeNothing) {
  VSFlexGrid g;
  g.Rows(1);
  for (int key : {vbKeyDown, vbKeyUp, vbKeyPageDown, vbKeyEnd, vbKeyHome, vbKeyLeft, vbKeyRight})
    g.UserKeyDown(key);
  EXPECT_EQ(g.Row(), 0);
}

}  // namespace
}  // namespace platform

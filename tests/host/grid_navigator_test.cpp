// Record moves, search and filter over an outlined grid of accounts, with the user's
// answers scripted.
#include <gtest/gtest.h>

#include "host/GridNavigator.h"
#include "platform/InputBox.h"
#include "platform/VSFlexGrid.h"

namespace host {
namespace {

using platform::VSFlexGrid;

// Rows 1..7: 1001 库存现金 > 100101 人民币 > 10010101 零钱; 1001 > 100102 美元;
// 1002 银行存款 > 100201 工商银行; 2001 短期借款. Every branch collapsed.
class NavigatorTest : public ::testing::Test {
 protected:
  // Builds the outline by appending rows below row 0, the heading, then collapses it so that only
  // the level 0 rows 1, 5 and 7 are shown. The grid is four default rows high, which gives the
  // visibility check a real viewport.
  void SetUp() override {
    grid.FixedCols(0);
    grid.Cols(2);
    grid.Rows(1);
    const struct {
      const char* code;
      const char* name;
      int level;
    } rows[] = {{"1001", "库存现金", 0}, {"100101", "人民币", 1}, {"10010101", "零钱", 2},
                {"100102", "美元", 1},   {"1002", "银行存款", 0}, {"100201", "工商银行", 1},
                {"2001", "短期借款", 0}};
    for (const auto& r : rows) {
      const int row = grid.Rows();
      grid.Rows(row + 1);
      grid.TextMatrix(row, 0, r.code);
      grid.TextMatrix(row, 1, r.name);
      // The outline is built from subtotal rows: without this mark a row's level would give it no
      // node to open or close.
      grid.IsSubtotal(row, true);
      grid.RowOutlineLevel(row, r.level);
    }
    grid.Outline(0);
    grid.Move(0, 0, 5000, 4 * VSFlexGrid::DefaultRowHeight);
    // Starts on the heading, so a search or a move forward begins at the first data row.
    grid.Row(0);
  }

  VSFlexGrid grid;
  // Must stay above the scoped service, which is given a reference to it: members are built in
  // this order and destroyed in reverse.
  platform::ScriptedInputBox inputs;
  platform::ScopedService<platform::InputBoxBackend> scripted{inputs};
  GridNavigator navigator;
};

TEST_F(NavigatorTest, FindAsksWithThePreviousTextAndSelectsTheNextMatch) {
  // One answer for each of the three calls; the last call asks as well, although it then finds
  // nothing.
  inputs.Answer("银行").Answer("银行").Answer("银行");
  int32_t row = 0;
  std::string text = "现金";
  EXPECT_TRUE(navigator.Find(grid, 1, GridNavigator::kAskUser, row, text));
  // The text may stand anywhere in the cell: it begins the name in row 5 and ends the one in row
  // 6.
  EXPECT_EQ(row, 5);
  EXPECT_EQ(text, "银行");
  EXPECT_EQ(grid.Row(), 5);
  // The next one lies in a collapsed branch: its parent opens and it comes into view.
  EXPECT_TRUE(navigator.Find(grid, 1, GridNavigator::kAskUser, row, text));
  EXPECT_EQ(row, 6);
  EXPECT_EQ(grid.Row(), 6);
  EXPECT_FALSE(grid.RowHidden(6));
  EXPECT_TRUE(grid.RowIsVisible(6));
  EXPECT_TRUE(grid.RowHidden(2));  // other branches stay as they were
  // No match after the last one: nothing changes.
  EXPECT_FALSE(navigator.Find(grid, 1, GridNavigator::kAskUser, row, text));
  EXPECT_EQ(row, 6);
  EXPECT_EQ(grid.Row(), 6);
  ASSERT_EQ(inputs.Asked().size(), 3u);
  EXPECT_EQ(inputs.Asked()[0].default_text, "现金");
  EXPECT_EQ(inputs.Asked()[0].prompt, GridNavigator::kFindPrompt);
  // The first call wrote the user's answer back into text, so the second prompt offers that and
  // not the original word.
  EXPECT_EQ(inputs.Asked()[1].default_text, "银行");
}

TEST_F(NavigatorTest, ACancelledFindChangesNothing) {
  // An empty answer stands for a cancelled prompt. Row and text are passed by reference, so both
  // are checked for staying as they were.
  inputs.Answer("");
  int32_t row = 3;
  std::string text = "美元";
  EXPECT_FALSE(navigator.Find(grid, 1, GridNavigator::kAskUser, row, text));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(text, "美元");
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(NavigatorTest, FindWithoutAskingSearchesTheGivenText) {
  int32_t row = 0;
  std::string text = "10010101";
  EXPECT_TRUE(navigator.Find(grid, 0, 0, row, text));
  EXPECT_EQ(row, 3);
  // Row 3 lies two levels down, under rows 1 and 2, so both of them have to be opened to show it.
  EXPECT_FALSE(grid.RowHidden(3));
  EXPECT_TRUE(inputs.Asked().empty());
}

TEST_F(NavigatorTest, FindNextSearchesOnWithoutAsking) {
  std::string text = "100";
  // Row 2 holds 100101 and would match as well, so landing on row 3 shows that the search starts
  // below the given row.
  EXPECT_TRUE(navigator.FindNext(grid, 0, 2, text));
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(text, "100");
  EXPECT_TRUE(navigator.FindNext(grid, 0, 4, text));
  EXPECT_EQ(grid.Row(), 5);
  // Only row 7 is left, and 2001 does not contain 100. The selection stays on the last match.
  EXPECT_FALSE(navigator.FindNext(grid, 0, 6, text));
  EXPECT_EQ(grid.Row(), 5);
  std::string empty;
  // An empty text matches no row, rather than every row, and does not lead to a prompt.
  EXPECT_FALSE(navigator.FindNext(grid, 0, 0, empty));
  EXPECT_TRUE(inputs.Asked().empty());
}

TEST_F(NavigatorTest, FilterShowsOnlyTheBranchesWithAMatch) {
  // Opens every branch first, so that row 6 being hidden afterwards is the work of the filter.
  grid.Outline(-1);
  inputs.Answer("零钱");
  EXPECT_TRUE(navigator.Filter(grid, 1));
  EXPECT_EQ(grid.Row(), 3);
  // The path to the match is open (with the siblings along it); other branches are shut.
  for (int r : {1, 2, 3, 4, 5, 7}) EXPECT_FALSE(grid.RowHidden(r)) << r;
  EXPECT_TRUE(grid.RowHidden(6));
  EXPECT_FALSE(grid.GetNode(5)->Expanded());
  ASSERT_EQ(inputs.Asked().size(), 1u);
  EXPECT_EQ(inputs.Asked()[0].title, GridNavigator::kFilterTitle);
}

TEST_F(NavigatorTest, FilterWithoutAMatchOrAnswerChangesNothing) {
  grid.Outline(-1);
  // The first answer matches nothing and the second cancels. Row 6 must stay shown both times, so
  // no branch may be shut unless a match is found.
  inputs.Answer("没有").Answer("");
  EXPECT_FALSE(navigator.Filter(grid, 1));
  EXPECT_FALSE(navigator.Filter(grid, 1));
  EXPECT_FALSE(grid.RowHidden(6));
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(NavigatorTest, MovesGoOverTheShownDataRows) {
  struct Step {
    // A pointer to member lets one table run all four moves in sequence; each step starts from the
    // row where the one before it ended.
    bool (GridNavigator::*move)(VSFlexGrid&) const;
    bool moved;
    int row;
  } steps[] = {
      {&GridNavigator::MovePrevious, false, 0}, {&GridNavigator::MoveNext, true, 1},
      {&GridNavigator::MoveNext, true, 5},      {&GridNavigator::MoveNext, true, 7},
      {&GridNavigator::MoveNext, false, 7},     {&GridNavigator::MovePrevious, true, 5},
      {&GridNavigator::MoveFirst, true, 1},     {&GridNavigator::MoveFirst, false, 1},
      {&GridNavigator::MovePrevious, false, 1}, {&GridNavigator::MoveLast, true, 7},
  };
  int i = 0;
  for (const auto& s : steps) {
    EXPECT_EQ((navigator.*s.move)(grid), s.moved) << "step " << i;
    EXPECT_EQ(grid.Row(), s.row) << "step " << i;
    ++i;
  }
  // With all branches open, the row above 7 is 6; while collapsed, the same move went to 5.
  grid.Outline(-1);
  EXPECT_TRUE(navigator.MovePrevious(grid));
  EXPECT_EQ(grid.Row(), 6);
}

TEST_F(NavigatorTest, MovesOnAGridWithoutDataRowsDoNothing) {
  // Cuts the grid down to its heading, so there is no data row for a move to land on.
  grid.Rows(1);
  EXPECT_FALSE(navigator.MoveFirst(grid));
  EXPECT_FALSE(navigator.MoveNext(grid));
  EXPECT_FALSE(navigator.MovePrevious(grid));
  EXPECT_FALSE(navigator.MoveLast(grid));
  EXPECT_EQ(grid.Row(), 0);
}

}  // namespace
}  // namespace host

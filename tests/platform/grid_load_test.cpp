// VSFlexGrid LoadArray (cells taken over, not copied), Aggregate and AutoSize.
#include <gtest/gtest.h>

#include <string>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

// A cols x rows array whose cell (c, r) holds the text "r.c" padded long enough to live
// on the heap, so that its buffer address tells a move from a copy.
ValueArray Numbered(int cols, int rows) {
  ValueArray a;
  // The text names the row first, but At is called with the column first, so At(2, 3) holds "3.2".
  for (int r = 0; r < rows; ++r) {
    ValueArray::Row row;
    for (int c = 0; c < cols; ++c)
      row.emplace_back(std::to_string(r) + "." + std::to_string(c) + " padded past the SSO");
    a.AppendRow(std::move(row));
  }
  return a;
}

TEST(GridLoad, FillsRowsFromTheFixedRowsAndGrowsToFit) {
  VSFlexGrid g;
  g.Rows(1);
  g.Cols(2);
  g.FixedCols(0);
  g.TextMatrix(0, 0, "科目编码");
  ValueArray a = Numbered(3, 4);
  // The address is taken before the load because the array is empty afterwards. Array column 2,
  // row 3 lands in grid cell (4, 2), one row lower because of the caption row.
  const char* buffer = a.At(2, 3).TextRef().data();
  g.LoadArray(std::move(a));
  // One fixed row plus four loaded rows make 5, and the two columns grow to the array's three.
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.TextMatrix(0, 0), "科目编码");
  EXPECT_EQ(g.TextMatrix(1, 0), "0.0 padded past the SSO");
  EXPECT_EQ(g.TextMatrix(4, 2), "3.2 padded past the SSO");
  EXPECT_EQ(g.Cell(4, 2).TextRef().data(), buffer);  // moved in, not copied
  EXPECT_EQ(a.Rows(), 0);  // NOLINT(bugprone-use-after-move): LoadArray empties it
  EXPECT_EQ(g.FindRow(Value("2.1 padded past the SSO"), -1, 1), 3);
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
}

TEST(GridLoad, OverwritesExistingRowsAndKeepsTheRest) {
  VSFlexGrid g;
  g.Rows(5);
  g.Cols(4);
  // With one fixed column, array column 0 goes to grid column 1, so the text "1.1" ends up in cell
  // (2, 2).
  g.FixedCols(1);
  g.TextMatrix(4, 1, "kept");
  g.TextMatrix(1, 0, "fixed column kept");
  // Makes the grid search column 1 before the load, so the later searches check that an earlier
  // index follows the loaded cells and keeps the untouched row 4.
  ASSERT_EQ(g.FindRow(Value("kept"), -1, 1), 4);
  ValueArray a = Numbered(2, 2);
  const char* buffer = a.At(0, 0).TextRef().data();
  g.LoadArray(std::move(a));
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(1, 1), "0.0 padded past the SSO");
  EXPECT_EQ(g.Cell(1, 1).TextRef().data(), buffer);
  EXPECT_EQ(g.TextMatrix(2, 2), "1.1 padded past the SSO");
  EXPECT_EQ(g.TextMatrix(1, 0), "fixed column kept");
  EXPECT_EQ(g.TextMatrix(4, 1), "kept");
  EXPECT_EQ(g.FindRow(Value("kept"), -1, 1), 4);
  EXPECT_EQ(g.FindRow(Value("1.0 padded past the SSO"), -1, 1), 2);
}

TEST(GridLoad, AnEmptyArrayChangesNothing) {
  VSFlexGrid g;
  g.Rows(1);
  g.LoadArray(ValueArray());
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Cols(), 10);
}

TEST(GridAggregate, MaximumOfTheNumericValuesInARange) {
  VSFlexGrid g;
  g.Rows(5);
  g.Cols(3);
  g.Cell(1, 1, Value(2));
  // A numeric text counts by its value: 4 beats both 2 and 3.5.
  g.Cell(2, 1, Value("4"));
  g.Cell(3, 1, Value(3.5));
  g.Cell(4, 1, Value(99));  // outside the range below
  g.Cell(2, 2, Value(50));  // outside too
  EXPECT_EQ(g.Aggregate(VSFlexGrid::AggregateMax, 1, 1, 3, 1), 4);
  EXPECT_EQ(g.Aggregate(VSFlexGrid::AggregateMax, 3, 1, 1, 1), 4);  // corners in any order
  // With only negative values the result must be -2; a maximum that started from 0 would give 0
  // here.
  g.Cell(1, 1, Value(-7));
  g.Cell(2, 1, Value(-2));
  g.Cell(3, 1, Value(-3));
  EXPECT_EQ(g.Aggregate(VSFlexGrid::AggregateMax, 1, 1, 3, 1), -2);
  g.Cell(3, 1, Value());  // an empty cell counts 0
  EXPECT_EQ(g.Aggregate(VSFlexGrid::AggregateMax, 1, 1, 3, 1), 0);
  EXPECT_THROW(g.Aggregate(2, 1, 1, 3, 1), std::invalid_argument);
  // The rows run from 0 to 4, so 5 is the first one outside.
  EXPECT_THROW(g.Aggregate(VSFlexGrid::AggregateMax, 1, 1, 5, 1), std::out_of_range);
}

TEST(GridAutoSize, WidthFollowsTheWidestTextWithCjkCountingDouble) {
  VSFlexGrid g;
  g.Rows(3);
  g.Cols(3);
  g.TextMatrix(1, 0, "abcd");
  // Two Chinese characters at double width equal the four letters of "abcd", hence the same width
  // for columns 0 and 1. The shorter "a" below must not reduce it.
  g.TextMatrix(1, 1, "资产");
  g.TextMatrix(2, 1, "a");
  g.TextMatrix(1, 2, "abcdefgh");
  g.AutoSize(0);
  g.AutoSize(1);
  g.AutoSize(2);
  EXPECT_EQ(g.ColWidth(0), g.ColWidth(1));
  EXPECT_GT(g.ColWidth(2), g.ColWidth(0));
  EXPECT_GT(g.ColWidth(0), 0);
}

TEST(GridAutoSize, TheOutlineColumnMakesRoomForDeeperLevels) {
  VSFlexGrid flat, deep;
  for (VSFlexGrid* g : {&flat, &deep}) {
    grid_test::FillOutline(*g, {{"1001", 0}, {"100101", 1}});
    g->OutlineBar(5);
  }
  // Both grids hold the same texts, so the deeper level of row 2 is the one difference that can
  // widen the column.
  deep.RowOutlineLevel(2, 3);
  flat.AutoSize(0);
  deep.AutoSize(0);
  EXPECT_GT(deep.ColWidth(0), flat.ColWidth(0));
}

}  // namespace
}  // namespace platform

// VSFlexGrid size, current cell, cells, columns and formats.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/VSFlexGrid.h"

namespace platform {
namespace {

TEST(GridBasics, NewGridHasTheUsualShape) {
  VSFlexGrid g;
  EXPECT_EQ(g.TypeName(), "VSFlexGrid");
  EXPECT_EQ(g.Rows(), 50);
  EXPECT_EQ(g.Cols(), 10);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.TopRow(), 1);
}

TEST(GridBasics, CellsHoldValuesAndTextMatrixIsTheirText) {
  VSFlexGrid g;
  g.Rows(3);
  g.Cols(3);
  g.Cell(1, 2, Value(12.5));
  g.TextMatrix(2, 0, "资产类");
  EXPECT_EQ(g.Cell(1, 2).ToNumber(), 12.5);
  EXPECT_EQ(g.TextMatrix(1, 2), "12.5");
  EXPECT_EQ(g.TextMatrix(2, 0), "资产类");
  EXPECT_TRUE(g.Cell(2, 2).IsEmpty());
  EXPECT_THROW(g.Cell(3, 0), std::out_of_range);
  EXPECT_THROW(g.Cell(0, 3, Value(1)), std::out_of_range);
}

}  // namespace
}  // namespace platform

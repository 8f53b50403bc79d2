// VSFlexGrid size, current cell, cells, columns and formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/VSFlexGrid.h"

namespace platform {
namespace {

// The current cell and the top row start at the first cell that is not fixed, (1, 1), rather than
// at (0, 0). Later tests lean on these defaults, for example on 9 being the last valid column.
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
  // Reads and writes are both range checked: with three rows and three columns, index 3 is the
  // first past the end and throws instead of growing the grid.
  EXPECT_THROW(g.Cell(3, 0), std::out_of_range);
  EXPECT_THROW(g.Cell(0, 3, Value(1)), std::out_of_range);
}

TEST(GridBasics, ShrinkingKeepsCurrentCellFixedRowsAndTopRowInside) {
  VSFlexGrid g;
  g.Row(40);
  g.Col(9);
  g.TopRow(30);
  int changes = 0;
  // Connected after the first positioning, so the count covers only the moves forced by shrinking:
  // row 40 to 9 and column 9 to 3, one event each.
  g.RowColChange.Connect([&] { ++changes; });
  g.Rows(10);
  EXPECT_EQ(g.Row(), 9);
  EXPECT_EQ(g.TopRow(), 9);
  g.Cols(4);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(changes, 2);
  g.FixedRows(12);  // more fixed rows than rows: the grid grows
  EXPECT_EQ(g.Rows(), 12);
  // With all 12 rows fixed there is no row left to scroll, and TopRow reads one past the last
  // index, 11. The same holds further down with a single row, where it reads 1.
  EXPECT_EQ(g.TopRow(), 12);
  g.Rows(1);
  // Shrinking pulls the fixed row count down with it, from 12 to 1.
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.TopRow(), 1);
  g.FixedCols(6);
  EXPECT_EQ(g.Cols(), 6);
  EXPECT_THROW(g.Rows(-1), std::out_of_range);
  EXPECT_THROW(g.Cols(-1), std::out_of_range);
}

TEST(GridBasics, ColumnsHaveWidthAlignmentAndHiddenState) {
  VSFlexGrid g;
  EXPECT_EQ(g.ColWidth(3), VSFlexGrid::DefaultColWidth);
  EXPECT_EQ(g.ColAlignment(3), VSFlexGrid::AlignGeneral);
  EXPECT_FALSE(g.ColHidden(3));
  g.ColWidth(3, 2000);
  g.ColAlignment(3, VSFlexGrid::AlignLeftCenter);
  g.ColHidden(4, true);
  EXPECT_EQ(g.ColWidth(3), 2000);
  EXPECT_EQ(g.ColAlignment(3), VSFlexGrid::AlignLeftCenter);
  EXPECT_TRUE(g.ColHidden(4));
  // A width of -1 is not stored; it puts the column back on the default.
  g.ColWidth(3, -1);
  EXPECT_EQ(g.ColWidth(3), VSFlexGrid::DefaultColWidth);
  EXPECT_THROW(g.ColWidth(10), std::out_of_range);
}

// Every column accessor refuses a column outside the grid alike, and changes nothing.
TEST(GridBasics, ColumnAccessorsThrowOutsideTheGrid) {
  VSFlexGrid g;
  g.Cols(4);
  // Read after Cols(4), so that the resize cannot account for the difference checked further down.
  const std::uint64_t revision = g.ContentRevision();
  using Access = std::function<void(VSFlexGrid&, int)>;
  const std::pair<const char*, Access> accessors[] = {
      {"ColHidden", [](VSFlexGrid& v, int c) { (void)v.ColHidden(c); }},
      {"ColHidden=", [](VSFlexGrid& v, int c) { v.ColHidden(c, true); }},
      {"ColWidth", [](VSFlexGrid& v, int c) { (void)v.ColWidth(c); }},
      {"ColWidth=", [](VSFlexGrid& v, int c) { v.ColWidth(c, 500); }},
      {"ColAlignment", [](VSFlexGrid& v, int c) { (void)v.ColAlignment(c); }},
      {"ColAlignment=", [](VSFlexGrid& v, int c) { v.ColAlignment(c, 1); }},
  };
  for (const auto& [name, access] : accessors) {
    for (int col : {-1, 4, 100}) {
      EXPECT_THROW(access(g, col), std::out_of_range) << name << " " << col;
    }
    // The last valid column goes through the same accessor, which ties the throw to the index and
    // not to the call.
    EXPECT_NO_THROW(access(g, 3)) << name;
  }
  EXPECT_EQ(g.Cols(), 4);
  EXPECT_NE(g.ContentRevision(), revision);  // the writes to column 3 did count
  // Column 3 took the valid writes, so only columns 0 to 2 are compared with an untouched grid of
  // the same width. A refused write that landed on one of them would show here.
  VSFlexGrid fresh;
  fresh.Cols(4);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(g.ColWidth(c), fresh.ColWidth(c));
    EXPECT_EQ(g.ColAlignment(c), fresh.ColAlignment(c));
    EXPECT_EQ(g.ColHidden(c), fresh.ColHidden(c));
  }
}

TEST(GridBasics, BackColourOfARangeAndOfOneCell) {
  VSFlexGrid g;
  g.Cols(4);
  EXPECT_EQ(g.CellBackColor(2, 1), 0u);
  g.CellBackColor(2, 0, 2, 3, 0xC0E0FF);  // the whole row
  g.CellBackColor(3, 2, 1, 1, 0xFFFFF0);  // rows 1-3, columns 1-2, corners swapped
  g.CellBackColor(2, 0, 2, 3, 0xFFFFFF);  // the whole row again replaces the cells' own
  // (2, 2) was painted three times and shows the last colour; (1, 1) and (3, 2) lie outside row 2
  // and keep the second. (1, 0) and (3, 3) sit just left and right of that block and still read 0.
  struct Case {
    int row, col;
    VSFlexGrid::Color want;
  } cases[] = {{2, 0, 0xFFFFFF}, {2, 2, 0xFFFFFF}, {1, 1, 0xFFFFF0}, {3, 2, 0xFFFFF0},
               {1, 0, 0},        {3, 3, 0},        {4, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(g.CellBackColor(c.row, c.col), c.want) << c.row << "," << c.col;
  // Column 4 is one past the end; one corner outside is enough to throw, even when the other is
  // valid.
  EXPECT_THROW(g.CellBackColor(0, 0, 0, 4, 1), std::out_of_range);
}

TEST(GridBasics, AlignmentOfARangeFallsBackToTheColumn) {
  VSFlexGrid g;
  g.Cols(3);
  g.ColAlignment(1, VSFlexGrid::AlignLeftCenter);
  // Only row 0 gets alignments of its own here. Row 1 follows the columns, and column 2, which was
  // given none, yields AlignGeneral.
  g.CellAlignment(0, 0, 0, 2, VSFlexGrid::AlignCenterCenter);
  EXPECT_EQ(g.CellAlignment(0, 1), VSFlexGrid::AlignCenterCenter);
  EXPECT_EQ(g.CellAlignment(1, 1), VSFlexGrid::AlignLeftCenter);
  EXPECT_EQ(g.CellAlignment(1, 2), VSFlexGrid::AlignGeneral);
  g.CellAlignment(1, 2, 1, 2, 7);
  EXPECT_EQ(g.CellAlignment(1, 2), 7);
  EXPECT_EQ(g.CellAlignment(1, 1), VSFlexGrid::AlignLeftCenter);
}

TEST(GridBasics, BoldIsPerCellAndDroppedWithItsColumn) {
  VSFlexGrid g;
  g.CellFontBold(1, 0, true);
  g.CellFontBold(1, 5, true);
  EXPECT_TRUE(g.CellFontBold(1, 0));
  EXPECT_FALSE(g.CellFontBold(1, 1));
  EXPECT_FALSE(g.CellFontBold(2, 0));
  g.CellFontBold(1, 0, false);
  EXPECT_FALSE(g.CellFontBold(1, 0));
  // Column 5 goes and comes back. Its mark must not return with it, or the new column would start
  // with a bold cell.
  g.Cols(5);
  g.Cols(6);
  EXPECT_FALSE(g.CellFontBold(1, 5));
  g.Cols(70);  // columns far to the right keep their own marks too
  g.CellFontBold(2, 68, true);
  g.CellFontBold(2, 4, true);
  EXPECT_TRUE(g.CellFontBold(2, 68));
  EXPECT_FALSE(g.CellFontBold(2, 67));
  // Columns 68 and 4 are exactly 64 apart. If column numbers were reduced to a bit in one 64-bit
  // word, both would share bit 4, and dropping column 68 would clear the mark of column 4.
  g.Cols(68);
  g.Cols(70);
  EXPECT_FALSE(g.CellFontBold(2, 68));
  EXPECT_TRUE(g.CellFontBold(2, 4));
}

TEST(GridBasics, CellsBeyondAShrunkColumnCountAreGone) {
  VSFlexGrid g;
  g.TextMatrix(1, 4, "x");
  g.Cols(4);
  g.Cols(5);
  EXPECT_EQ(g.TextMatrix(1, 4), "");
}

TEST(GridBasics, PlainSettingsAreStoredAsGiven) {
  VSFlexGrid g;
  g.RowHeightMin(250);
  g.BackColor(0x80000005);
  g.BackColorBkg(0x80000005);
  g.SheetBorder(0x80000005);
  g.BackColorSel(0x80000018);
  g.ForeColorSel(0x8000000D);
  g.AllowUserResizing(3);
  g.SelectionMode(1);
  g.OutlineCol(0);
  g.OutlineBar(5);
  g.AllowSelection(false);
  g.GridLines(0);
  EXPECT_EQ(g.RowHeightMin(), 250);
  // Row 1 was given no height of its own, yet it reads the minimum.
  EXPECT_EQ(g.RowHeight(1), 250);
  // The top bit is set in these colours, so they are compared as unsigned values and must come
  // back bit for bit.
  EXPECT_EQ(g.BackColor(), 0x80000005u);
  EXPECT_EQ(g.BackColorBkg(), 0x80000005u);
  EXPECT_EQ(g.SheetBorder(), 0x80000005u);
  EXPECT_EQ(g.BackColorSel(), 0x80000018u);
  EXPECT_EQ(g.ForeColorSel(), 0x8000000Du);
  EXPECT_EQ(g.AllowUserResizing(), 3);
  EXPECT_EQ(g.SelectionMode(), 1);
  EXPECT_EQ(g.OutlineCol(), 0);
  EXPECT_EQ(g.OutlineBar(), 5);
  EXPECT_FALSE(g.AllowSelection());
  EXPECT_EQ(g.GridLines(), 0);
}

}  // namespace
}  // namespace platform

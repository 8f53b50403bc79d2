// Cell formats of one grid row (back colour, alignment, bold), kept sparse: a format that
// covers the whole row is stored once for the row, a format of single cells per cell.
// Internal to VSFlexGrid.
#pragma once

#include <optional>
#include <vector>

#include "platform/Color.h"

namespace platform::grid_detail {

class RowFormat {
 public:
  // Columns c1..c2 (inclusive, c1 <= c2) of a row of `cols` columns take the colour.
  // Each setter returns whether a cell's format changed.
  bool BackColor(int c1, int c2, int cols, Color color);
  // The cell's own colour, 0 when it has none.
  Color BackColor(int col) const;
  // Columns c1..c2 (inclusive, c1 <= c2) of a row of `cols` columns take the alignment.
  bool Alignment(int c1, int c2, int cols, int alignment);
  // The cell's own alignment, or nullopt.
  std::optional<int> Alignment(int col) const;
  bool Bold(int col, bool bold);
  bool Bold(int col) const;
  // Forgets the formats of columns `cols` and beyond.
  void DropColumnsFrom(int cols);

 private:
  struct CellFormat {
    int col;
    std::optional<Color> back;
    std::optional<int> alignment;
    bool bold = false;
  };
  CellFormat* Find(int col);
  const CellFormat* Find(int col) const;
  CellFormat& At(int col);

  std::optional<Color> row_back_;
  std::optional<int> row_alignment_;
  std::vector<CellFormat> cells_;  // sorted by column
};

}  // namespace platform::grid_detail

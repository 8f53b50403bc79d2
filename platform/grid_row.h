// One row of a VSFlexGrid as it is stored. Internal to VSFlexGrid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"
#include "platform/grid_format.h"

namespace platform::grid_detail {

struct GridRow {
  // The row's cells; it may be shorter than the grid's column count, missing cells are
  // empty. LoadArray hands an array's row vector over as it is.
  std::vector<Value> cells;
  // Cell formats, null while the row has none.
  std::unique_ptr<RowFormat> format;
  // Increases with the row's position; the find indexes name rows by it, so removals do
  // not renumber them.
  std::uint64_t key = 0;
  int level = 0;
  bool subtotal = false;
  bool collapsed = false;

  const Value& CellAt(int col) const;
  // The text of a cell: a view of the held text, or of `scratch` after converting.
  std::string_view TextAt(int col, std::string& scratch) const;
};

}  // namespace platform::grid_detail

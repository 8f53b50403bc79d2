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
  static constexpr int kBoldBits = 64;
  // The row's cells; it may be shorter than the grid's column count, missing cells are
  // empty. LoadArray hands an array's row vector over as it is.
  std::vector<Value> cells;
  // Colours and alignments of cells, null while the row has none.
  std::unique_ptr<RowFormat> format;
  // Bold cells of the first kBoldBits columns, one bit each (later columns keep theirs in
  // `format`), so that marking a column bold in every row allocates nothing.
  std::uint64_t bold_bits = 0;
  // Increases with the row's position; the find indexes name rows by it, so removals do
  // not renumber them.
  std::uint64_t key = 0;
  int level = 0;
  bool subtotal = false;
  bool collapsed = false;

  const Value& CellAt(int col) const;
  // The text of a cell (Value::ToText): a view of the held text, or of `scratch` after
  // converting.
  std::string_view TextAt(int col, std::string& scratch) const;
  bool Bold(int col) const;
  // Returns whether the mark changed.
  bool Bold(int col, bool bold);
};

}  // namespace platform::grid_detail

#include "platform/grid_row.h"

namespace platform::grid_detail {

const Value& GridRow::CellAt(int col) const {
  static const Value kEmpty;
  auto c = static_cast<std::size_t>(col);
  return c < cells.size() ? cells[c] : kEmpty;
}

std::string_view GridRow::TextAt(int col, std::string& scratch) const {
  const Value& v = CellAt(col);
  if (v.IsText()) return v.TextRef();
  scratch = v.ToText();
  return scratch;
}

}  // namespace platform::grid_detail

#include "platform/grid_row.h"

#include <charconv>
#include <cmath>

namespace platform::grid_detail {

const Value& GridRow::CellAt(int col) const {
  static const Value kEmpty;
  auto c = static_cast<std::size_t>(col);
  return c < cells.size() ? cells[c] : kEmpty;
}

namespace {

// A whole number below 10^15 has the text of its integer (what Value::ToText writes for
// it too); formatting it directly spares the general conversion, which dominates the
// building of an index over a column of flags.
bool WholeNumberText(double d, std::string& out) {
  if (!(std::fabs(d) < 1e15) || d != std::trunc(d)) return false;
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr;
  out.assign(buf, end);
  return true;
}

}  // namespace

std::string_view GridRow::TextAt(int col, std::string& scratch) const {
  const Value& v = CellAt(col);
  if (v.IsText()) return v.TextRef();
  if (!(v.IsNumber() && WholeNumberText(v.ToNumber(), scratch))) scratch = v.ToText();
  return scratch;
}

bool GridRow::Bold(int col) const {
  if (col < kBoldBits) return (bold_bits >> col) & 1u;
  return format && format->Bold(col);
}

bool GridRow::Bold(int col, bool bold) {
  if (col >= kBoldBits) {
    if (!format) format = std::make_unique<RowFormat>();
    return format->Bold(col, bold);
  }
  const std::uint64_t before = bold_bits, bit = std::uint64_t{1} << col;
  bold_bits = bold ? bold_bits | bit : bold_bits & ~bit;
  return bold_bits != before;
}

}  // namespace platform::grid_detail

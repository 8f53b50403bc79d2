// host::StreamedRow — one row of a streamed read (Database::ReadRows): its cells as views of
// what the store gave, valid only during the call that receives them, so a reader of a big
// result holds one row at a time and copies only what it keeps.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace host {

struct Cell {
  enum class Kind { Null, Number, Text };
  Kind kind = Kind::Null;
  double number = 0;      // Number: the value (a boolean column gives 1 or 0)
  std::string_view text;  // Text: the bytes as stored (UTF-8)
};

using StreamedRow = std::vector<Cell>;

// A streamed cell as the value a recordset reads for it: a number, a text or null.
inline platform::Value CellValue(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Number:
      return cell.number;
    case Cell::Kind::Text:
      return cell.text;
    case Cell::Kind::Null:
      break;
  }
  return {};
}

// Told each row of a streamed read in order. An exception thrown here ends the read (the
// store is left ready for the next statement) and reaches ReadRows' caller.
using RowVisitor = std::function<void(const StreamedRow& row)>;

}  // namespace host

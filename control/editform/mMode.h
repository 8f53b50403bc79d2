// Module mMode: row lookup in a query result fetched as an array.
#pragma once

#include <string_view>

#include "platform/ValueArray.h"

namespace QVN_J_RWT {

// The index of the first row (0, 1, 2, ...) of rows, a column x row array, whose value in
// column col, read as text (null as "") and trimmed on both sides, equals t exactly.
// Answers -1 when rows is nullptr (nothing), when no row matches, and for a column that
// is not in the array (a value that cannot be read does not match).
int FindArrayRow(const platform::ValueArray* rows, std::string_view t, int col);

}  // namespace QVN_J_RWT

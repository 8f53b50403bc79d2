// host::detail::AppendCopyRow — one row in the text form of PostgreSQL's COPY (internal to
// the PostgreSQL engine): values separated by tabs, the line ended by a newline; NULL as \N;
// a text with its backslashes, tabs, newlines and carriage returns escaped; a whole number
// in plain decimal, another number as the shortest decimal that reads back the same, a
// boolean as 1 or 0.
#pragma once

#include <string>

#include "platform/ValueArray.h"

namespace host::detail {

// Appends row to line. REQUIRES: no value of row is an object.
void AppendCopyRow(std::string& line, const platform::ValueArray::Row& row);

}  // namespace host::detail

// Rows in the text form of PostgreSQL's COPY (internal to the PostgreSQL engine): values
// separated by tabs, the line ended by a newline, NULL as \N, a backslash escaping the
// characters that would break the form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/StreamedRow.h"
#include "host/pg/pg_result.h"
#include "platform/ValueArray.h"

namespace host::detail {

// Appends row to line: a text with its backslashes, tabs, newlines and carriage returns
// escaped; a whole number in plain decimal, another number as the shortest decimal that
// reads back the same; a boolean as 1 or 0. REQUIRES: no value of row is an object.
void AppendCopyRow(std::string& line, const platform::ValueArray::Row& row);

// Reads one line of COPY ... TO STDOUT (its newline included or not) into row, one cell
// per kind; a text that holds escapes is unescaped into scratch, which the row's views
// then point into (valid until the next call with scratch). REQUIRES: the line has one
// field per kind.
void ReadCopyLine(std::string_view line, const std::vector<PgKind>& kinds, std::string& scratch,
                  StreamedRow& row);

}  // namespace host::detail

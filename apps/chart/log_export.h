// The operation log's entries (host/operation_log.h) as a person reads them: one line of
// Chinese words per entry, and the entries written to a CSV file with one column per field.
#pragma once

#include <string>
#include <vector>

#include "host/operation_log.h"

namespace chart {

// Who made the change: the clerk's name with the account behind it ("王会计（wang@pc）"), the
// account alone, or "程序外" for a change made outside the program.
std::string EntryWho(const host::LogEntry& e);

// "2027-01-02T10:42:00.123+08:00 王会计（wang@pc） 修改 科目 100203 测试三：科目名称: 甲 → 乙"
// (the operation and the file follow where the entry has them). Control characters are shown
// as '?', so a stored text cannot move a terminal's cursor or title.
std::string EntryLine(const host::LogEntry& e);

// Writes the entries to path as CSV: UTF-8 with a byte-order mark, CR LF lines, a field holding
// a comma, a quote or a line break quoted, and a field that a spreadsheet would take for a
// formula (beginning with =, +, -, @, a tab or a CR) or that begins with ' written behind one
// more '. Any name but one ending in ".csv" is refused. The old file is kept on a failure.
// Answers "" or the error text.
std::string ExportLogEntries(const std::vector<host::LogEntry>& entries, const std::string& path);

}  // namespace chart

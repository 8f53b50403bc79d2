// The operation log's entries (host/operation_log.h) as a person reads them: one line of
// Chinese words per entry, and the entries written to a CSV file or an XLSX workbook with one
// column per field. (The PDF listing needs Qt: apps/kjkm-host/log_pdf.h.)
#pragma once

#include <string>
#include <string_view>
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

// The columns of an exported log, in file order: every field of an entry.
inline constexpr std::string_view kLogColumns[] = {"日志ID", "时间", "操作员", "账号",   "程序",
                                                   "操作",   "动作", "对象",   "对象ID", "编码",
                                                   "名称",   "内容", "文件",   "操作ID", "哈希"};

// Writes the entries to path as CSV: UTF-8 with a byte-order mark, the header row
// (kLogColumns), CR LF lines, a field holding a comma, a quote or a line break quoted, and a
// field that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab or a CR)
// or that begins with ' written behind one more '. The old file is kept on a failure. Answers
// "" or the error text.
std::string ExportLogCsv(const std::vector<host::LogEntry>& entries, const std::string& path);

// Writes the entries to path as an XLSX workbook (xlsx_write.h) of one sheet "操作日志": the
// header row (kLogColumns), frozen, then a row per entry, its id a number and every other
// field a string cell holding the field's text (xlsx_write.h's XlsxCellText), so a text that
// begins with = stays text. The old file is kept on a failure. Answers "" or the error text,
// a cell the library refuses named by its entry's id and its column.
std::string ExportLogXlsx(const std::vector<host::LogEntry>& entries, const std::string& path);

}  // namespace chart

// Exporting the store's chart (export_rows.h) to a file: CSV or XLSX, chosen by the file's
// extension. A failed export leaves a file that was there before as it was.
#pragma once

#include <string>

namespace host {
class Database;
}

namespace chart {

// CSV: UTF-8 with a byte-order mark (so spreadsheet programs read the Chinese), the header
// row, then one row per account, lines ending in CR LF; a field holding a comma, a quote
// or a line break is quoted, its quotes doubled. A text starting with "=", "+", "-", "@",
// tab, CR or "'" is written with one "'" before it, so that a spreadsheet shows it as text
// instead of evaluating it (the import drops that quote again). Answers "" or the error text.
std::string ExportChartCsv(host::Database& db, const std::string& path);

// XLSX: one sheet per base category (资产类 ... 损益类), each with the header row, frozen
// below it, the code column formatted as text and every text cell written as a string
// (leading zeros survive), numbers as numbers. The workbook is built in a private temporary
// folder and then written to path as platform::WriteFileReplacing does (through a symbolic
// link; a folder, FIFO or device refused; the old file kept on a failure). Answers "" or
// the error text with the system's reason; a cell the library refuses is named by its
// account's code and its column.
std::string ExportChartXlsx(host::Database& db, const std::string& path);

// ExportChartCsv for a name ending in ".csv", ExportChartXlsx for ".xlsx" (either case);
// any other name is refused with a message.
std::string ExportChart(host::Database& db, const std::string& path);

}  // namespace chart

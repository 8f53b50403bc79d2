/*
 * Renders log entries as single display lines or as a CSV or XLSX file. Both exports take their
 * cells from FieldsOf, so its order must follow kLogColumns. The CSV text is built whole in memory
 * before it is written, while the workbook is filled entry by entry inside the callback given to
 * WriteXlsxFile.
 */
#include "apps/chart/log_export.h"

#include <array>
#include <limits>

#include "apps/chart/csv_field.h"
#include "apps/chart/xlsx_write.h"
#include "platform/files.h"
#include "platform/text.h"

namespace chart {
namespace {

using Fields = std::array<std::string_view, std::size(kLogColumns)>;

// The entry's fields in kLogColumns' order; id is the entry's id as text.
Fields FieldsOf(const host::LogEntry& e, std::string_view id) {
  // The views point into e and id, so both must outlive the result. Leaving out a field here would
  // still compile and give an empty last column.
  return {id,          e.time, e.clerk, e.account, e.program, e.operation,    e.action, e.object,
          e.object_id, e.code, e.name,  e.change,  e.file,    e.operation_id, e.hash};
}

// The widths of the sheet's columns, in characters, in kLogColumns' order.
constexpr double kSheetWidths[] = {8, 30, 12, 20, 16, 16, 8, 6, 8, 14, 24, 60, 24, 36, 66};
// Catches a column added without a width, but not widths in the wrong order.
static_assert(std::size(kSheetWidths) == std::size(kLogColumns));

}  // namespace

std::string EntryWho(const host::LogEntry& e) {
  // Tested first, so a clerk name on such an entry is not shown.
  if (e.program == "程序外") return e.account.empty() ? "程序外" : "程序外（" + e.account + "）";
  if (e.clerk.empty()) return e.account;
  return e.clerk + "（" + e.account + "）";
}

std::string EntryLine(const host::LogEntry& e) {
  std::string line = e.time + " " + EntryWho(e) + " " + e.action + " " + e.object + " " + e.code;
  if (!e.name.empty()) line += " " + e.name;
  if (!e.change.empty()) line += "：" + e.change;
  if (!e.operation.empty()) line += "（" + e.operation + "）";
  if (!e.file.empty()) line += "（文件 " + e.file + "）";
  // Cleaning the joined line covers every field at once, and the largest limit keeps a long change
  // text from being cut.
  return platform::ShownText(line, std::numeric_limits<long>::max());
}

std::string ExportLogCsv(const std::vector<host::LogEntry>& entries, const std::string& path) {
  std::string out = "\xEF\xBB\xBF";
  for (std::string_view h : kLogColumns) out.append(h).append(",");
  // Each field leaves a comma behind it; overwriting the last one turns "a,b," into "a,b" plus the
  // line end.
  out.back() = '\r';
  out += '\n';
  for (const host::LogEntry& e : entries) {
    const std::string id = std::to_string(e.id);
    for (std::string_view f : FieldsOf(e, id)) {
      AppendCsvText(out, f);
      out += ',';
    }
    out.back() = '\r';
    out += '\n';
  }
  try {
    platform::WriteFileReplacing(path, out);
  } catch (const std::exception& ex) {
    return "导出失败：" + std::string(ex.what());
  }
  return {};
}

std::string ExportLogXlsx(const std::vector<host::LogEntry>& entries, const std::string& path) {
  const std::string error = WriteXlsxFile(path, [&entries](XlsxBook& book) -> std::string {
    std::vector<XlsxColumn> columns;
    for (std::size_t c = 0; c < std::size(kLogColumns); ++c)
      columns.push_back({kLogColumns[c], kSheetWidths[c], kLogColumns[c] == "编码"});
    book.BeginSheet("操作日志", columns);
    int row = 0;
    for (const host::LogEntry& e : entries) {
      // Incremented before use because row 0 belongs to the header.
      ++row;
      if (!book.Number(row, 0, static_cast<double>(e.id))) break;
      // The id is passed empty because column 0 is already written as a number and the loop starts
      // at 1.
      const Fields fields = FieldsOf(e, "");
      for (std::size_t c = 1; c < fields.size(); ++c)
        if (!book.Text(row, static_cast<int>(c), fields[c]))
          return "日志 " + std::to_string(e.id) + " 的" + std::string(kLogColumns[c]) +
                 "无法写入：" + book.error();
    }
    // Also reports a failed id cell, since the break above leads here.
    return book.error();
  });
  return error.empty() ? std::string() : "导出失败：" + error;
}

}  // namespace chart

/*
 * Writes the chart as a workbook with one sheet per base category. ExportChartXlsx gives
 * WriteXlsxFile a callback that walks the categories of the database, and Sheet writes each one
 * into the one XlsxBook they share. The first error ends the writing, goes back through the
 * callback and gets its prefix for the user.
 */
#include <vector>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_layout.h"
#include "apps/chart/export_rows.h"
#include "apps/chart/import_plan.h"
#include "apps/chart/xlsx_write.h"
#include "control/account/store_query.h"

namespace chart {
namespace {

// Kinds not named here, the code among them, are written as text, so a code keeps its leading
// zeros.
bool IsNumberColumn(ColumnKind k) {
  return k == ColumnKind::kFlag || k == ColumnKind::kDerived || k == ColumnKind::kAlwaysZero;
}

// The sheet's columns: the chart's, the code column 14 characters wide and formatted as text.
std::vector<XlsxColumn> SheetColumns() {
  std::vector<XlsxColumn> columns;
  for (const ChartColumn& c : ChartColumns()) {
    const bool code = c.kind == ColumnKind::kCode;
    columns.push_back({c.header, code ? 14.0 : 0.0, code});
  }
  return columns;
}

// One category's sheet. Answers "" or the error, a cell the library refuses named by its
// account's code and its column.
std::string Sheet(XlsxBook& book, std::string_view name, const platform::ValueArray& rows) {
  static const std::vector<XlsxColumn> columns = SheetColumns();
  book.BeginSheet(name, columns);
  for (int r = 0; r < rows.Rows() && book.error().empty(); ++r)
    for (int c = 0; c < rows.Cols(); ++c) {
      const platform::Value& v = rows.At(c, r);
      const bool number = IsNumberColumn(ChartColumns()[static_cast<std::size_t>(c)].kind);
      // Column c of the result must line up with ChartColumns()[c]. The first account goes to row
      // 1, and a null in a number column is written through Text.
      if (number && !v.IsNull() ? book.Number(r + 1, c, v.ToNumber())
                                : book.Text(r + 1, c, v.ToText()))
        continue;
      return "科目 " + ShownValue(rows.At(0, r).ToText()) + " 的" +
             std::string(columns[static_cast<std::size_t>(c)].header) + "无法写入：" + book.error();
    }
  return book.error();
}

}  // namespace

std::string ExportChartXlsx(host::Database& db, const std::string& path) {
  const std::string error = WriteXlsxFile(path, [&db](XlsxBook& book) {
    std::string e;
    ForEachBaseCategory(db, [&](std::string_view caption, const platform::ValueArray& rows) {
      // The callback returns nothing to the walk, so later categories are still visited but
      // skipped, which keeps the first error.
      if (e.empty()) e = Sheet(book, caption, rows);
    });
    return e;
  });
  return error.empty() ? std::string() : "导出失败：" + error;
}

}  // namespace chart

/*
 * Writes the chart as CSV and picks the export format from a path's extension. Rows stream from
 * ForEachExportRow through the cell helpers into one buffer, handed to the ReplacingFile once a
 * finished row brings it to kWriteBlock. Commit comes last, so an exception skips it and becomes
 * the returned message.
 */
#include <algorithm>
#include <charconv>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_layout.h"
#include "apps/chart/csv_field.h"
#include "apps/chart/export_rows.h"
#include "control/account/store_query.h"
#include "platform/files.h"

namespace chart {
namespace {

void AppendHeader(std::string& out) {
  bool first = true;
  for (const ChartColumn& c : ChartColumns()) {
    if (!first) out += ',';
    first = false;
    AppendCsvField(out, c.header);
  }
  out += "\r\n";
}

// A cell's text as ToText gives it: null as "", whole numbers (every number of a chart)
// in plain decimal.
void AppendCell(std::string& out, const host::Cell& cell) {
  // Only text goes through the formula guard: a number such as -5 is written bare, and null leaves
  // an empty field between the caller's commas.
  switch (cell.kind) {
    case host::Cell::Kind::Null:
      return;
    case host::Cell::Kind::Text:
      AppendCsvText(out, cell.text);
      return;
    case host::Cell::Kind::Number:
      break;
  }
  const auto n = static_cast<long long>(cell.number);
  // Equality means the cast cut no fraction: 3.0 gives 3, while 2.5 becomes 2, differs and goes to
  // ToText.
  if (static_cast<double>(n) == cell.number) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    return;
  }
  AppendCsvField(out, platform::Value(cell.number).ToText());
}

// How much of the file is gathered before it is written: the export holds this much of it.
constexpr std::size_t kWriteBlock = 1 << 20;

}  // namespace

std::string ExportChartCsv(host::Database& db, const std::string& path) {
  try {
    platform::ReplacingFile file(path);
    std::string out = "\xEF\xBB\xBF";
    // The size is tested only after a whole row, so the extra eighth is room for overshoot.
    out.reserve(kWriteBlock + kWriteBlock / 8);
    AppendHeader(out);
    ForEachExportRow(db, [&](const host::StreamedRow& row) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (c) out += ',';
        AppendCell(out, row[c]);
      }
      out += "\r\n";
      if (out.size() < kWriteBlock) return;
      file.Append(out);
      out.clear();
    });
    file.Append(out);
    file.Commit();
  } catch (const std::exception& e) {
    return "导出失败：" + std::string(e.what());
  }
  return {};
}

std::string ExportChart(host::Database& db, const std::string& path) {
  // Only this copy is lowered; the exporters get path unchanged.
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.ends_with(".csv")) return ExportChartCsv(db, path);
  if (lower.ends_with(".xlsx")) return ExportChartXlsx(db, path);
  return "导出的文件名须以 .csv 或 .xlsx 结尾：" + path;
}

}  // namespace chart

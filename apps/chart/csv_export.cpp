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
    AppendCsvField(out, std::string(c.header));
  }
  out += "\r\n";
}

// A cell's text as ToText gives it; whole numbers (every number of a chart) are written
// straight, without the general number formatting.
void AppendCell(std::string& out, const platform::Value& v) {
  if (v.IsText()) {
    AppendCsvText(out, v.TextRef());
    return;
  }
  if (v.IsNumber()) {
    const double d = v.ToNumber();
    const auto n = static_cast<long long>(d);
    if (static_cast<double>(n) == d) {
      char buf[24];
      out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
      return;
    }
  }
  AppendCsvText(out, v.ToText());
}

void AppendRows(std::string& out, const platform::ValueArray& rows) {
  for (int r = 0; r < rows.Rows(); ++r) {
    for (int c = 0; c < rows.Cols(); ++c) {
      if (c) out += ',';
      AppendCell(out, rows.At(c, r));
    }
    out += "\r\n";
  }
}

}  // namespace

std::string ExportChartCsv(host::Database& db, const std::string& path) {
  std::string out = "\xEF\xBB\xBF";
  AppendHeader(out);
  try {
    ForEachBaseCategory(
        db, [&](std::string_view, const platform::ValueArray& rows) { AppendRows(out, rows); });
    platform::WriteFileReplacing(path, out);
  } catch (const std::exception& e) {
    return "导出失败：" + std::string(e.what());
  }
  return {};
}

std::string ExportChart(host::Database& db, const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.ends_with(".csv")) return ExportChartCsv(db, path);
  if (lower.ends_with(".xlsx")) return ExportChartXlsx(db, path);
  return "导出的文件名须以 .csv 或 .xlsx 结尾：" + path;
}

}  // namespace chart

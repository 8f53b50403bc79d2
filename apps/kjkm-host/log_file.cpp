/*
 * Chooses a writer by the ending of the file name: CSV and XLSX go to the chart exporters, PDF to
 * the function the caller hands in. The early check of a name and the write itself share one
 * mapping, so they cannot disagree on what is allowed.
 */
#include "apps/kjkm-host/log_file.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "apps/chart/log_export.h"

namespace kjkm_host {
namespace {

bool EndsWith(const std::string& file, std::string_view extension) {
  // Keeps file.end() - extension.size() from reaching before the start of a short name.
  if (file.size() < extension.size()) return false;
  return std::equal(
      extension.begin(), extension.end(), file.end() - extension.size(),
      [](char e, char c) { return std::tolower(static_cast<unsigned char>(c)) == e; });
}

}  // namespace

std::optional<LogFileFormat> LogFileFormatOf(const std::string& file) {
  if (EndsWith(file, ".csv")) return LogFileFormat::Csv;
  if (EndsWith(file, ".xlsx")) return LogFileFormat::Xlsx;
  if (EndsWith(file, ".pdf")) return LogFileFormat::Pdf;
  return std::nullopt;
}

std::string LogFileNameProblem(const std::string& file) {
  if (LogFileFormatOf(file)) return {};
  return "操作日志只能导出为 CSV（.csv）、Excel（.xlsx）或 PDF（.pdf）文件：" + file;
}

std::string WriteLogFile(const std::vector<host::LogEntry>& entries, const LogListingFrame& frame,
                         const std::string& file, const LogPdfWriter& pdf) {
  const std::optional<LogFileFormat> format = LogFileFormatOf(file);
  if (!format) return LogFileNameProblem(file);
  switch (*format) {
    case LogFileFormat::Csv:
      return chart::ExportLogCsv(entries, file);
    case LogFileFormat::Xlsx:
      return chart::ExportLogXlsx(entries, file);
    case LogFileFormat::Pdf:
      break;
  }
  // Only PDF gets here; an empty std::function would throw if called.
  if (!pdf) return "这个程序不能写 PDF 文件（它不带 Qt）：" + file;
  if (std::string e = pdf(entries, frame, file); !e.empty()) return "导出失败：" + e;
  return {};
}

}  // namespace kjkm_host

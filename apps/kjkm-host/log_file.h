// Writing the operation log's entries to a file whose extension chooses the format: .csv and
// .xlsx (apps/chart/log_export.h), .pdf (a listing painted by Qt: log_pdf.h, which the
// desktop program hands in, so that this file needs no Qt). Used by --log --export and by
// the window's 操作日志 dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/kjkm-host/log_listing.h"
#include "host/operation_log.h"

namespace kjkm_host {

enum class LogFileFormat { Csv, Xlsx, Pdf };

// The format a file's name ends in (.csv, .xlsx, .pdf, in any case); none for another name.
std::optional<LogFileFormat> LogFileFormatOf(const std::string& file);

// "" when file's name names a format; else the refusal, naming the formats.
std::string LogFileNameProblem(const std::string& file);

// Writes the entries as a PDF listing under frame's title to file, replacing it through a
// temporary file (the old one kept on a failure). Answers "" or the error.
using LogPdfWriter =
    std::function<std::string(const std::vector<host::LogEntry>& entries,
                              const LogListingFrame& frame, const std::string& file)>;

// Writes the entries to file in the format its name ends in; pdf writes a PDF (when it is
// empty, a PDF is refused: a program built without Qt). A name of another format is refused
// (LogFileNameProblem) and nothing written; the old file is kept on every failure. Answers ""
// or the error text.
std::string WriteLogFile(const std::vector<host::LogEntry>& entries, const LogListingFrame& frame,
                         const std::string& file, const LogPdfWriter& pdf);

}  // namespace kjkm_host

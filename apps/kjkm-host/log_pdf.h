// The operation log's listing as a PDF file, painted by Qt as the chart report is
// (pdf_canvas.h): A4 landscape; the first page headed 操作日志, the store, the filter and the
// count (log_listing.h's frame); then a ruled table of the listing's six columns, its shaded
// heading row at the top of every page, each entry's texts wrapped in their columns
// (report_wrap.h), an entry taller than a page continued on the next; every page has the
// title and the store in its header and "第 n 页，共 m 页" in its footer. A control character
// of a stored text is drawn as '?' (platform::ShownText).
//
// Needs the Qt GUI layer; makes an offscreen QGuiApplication for the time it paints when the
// process has none. Not thread-safe.
#pragma once

#include <string>
#include <vector>

#include "apps/kjkm-host/log_listing.h"
#include "host/operation_log.h"

namespace kjkm_host {

// The listing's title, in its heading and its page header.
inline constexpr const char* kLogListingTitle = "操作日志";

// The listing as the bytes of a PDF file; its text reads back as the characters drawn.
// Never fails.
std::string LogListingPdf(const std::vector<host::LogEntry>& entries, const LogListingFrame& frame);

// Writes LogListingPdf to file as platform::WriteFileReplacing does (the old file kept on a
// failure): a LogPdfWriter (log_file.h). "" on success, else the system's reason.
std::string WriteLogPdf(const std::vector<host::LogEntry>& entries, const LogListingFrame& frame,
                        const std::string& file);

}  // namespace kjkm_host

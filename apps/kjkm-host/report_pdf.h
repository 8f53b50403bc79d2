// The chart-of-accounts report painted page by page, for a PDF file (QPdfWriter) or a
// printer and its preview (QPrinter): the same report as the RTF one (report_layout.h) —
// the same A4 page, columns, cell texts and pages (report_columns.h) — drawn by Qt instead
// of laid out by a word processor. The first page has the report's heading; every base
// category begins a page with its heading; each page of accounts is a ruled table whose
// shaded heading row is repeated; the page header has the report's name, the footer the
// code rule and the page number; the frame's texts are report_columns.h's.
//
// Needs the Qt GUI layer: PaintChartReport a QGuiApplication (the caller's), WriteChartReportPdf
// makes one on Qt's offscreen platform for the time it writes when the process has none.
// Not thread-safe.
#pragma once

#include <QPagedPaintDevice>
#include <functional>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"

namespace kjkm_host {

// Sets the device's page to the report's: A4 portrait, no margins (the report draws its
// own). A printer must also be full-page (QPrinter::setFullPage) for the origin to be the
// paper's corner.
void SetReportPage(QPagedPaintDevice& device);

// Paints the whole report on device, which SetReportPage has set up, starting on its
// current page (newPage between pages). Never fails; the device reports its own errors.
void PaintChartReport(QPagedPaintDevice& device, const std::vector<ReportSection>& sections,
                      const ReportFrame& frame);

// The report as the bytes of a PDF file. Its text reads back as the characters drawn (see
// FixPdfTextMap).
std::string ChartReportPdf(const std::vector<ReportSection>& sections, const ReportFrame& frame);

// Writes the report of chart to file as ChartReportPdf makes it, as it is painted (the
// file's end, where its fonts are, is held until it is mended), replacing the file as
// platform::ReplacingFile does (an earlier file is left as it was on failure): a
// ReportWriter (chart_report.h). "" on success, else the reason.
std::string WriteChartReportPdf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file);

// Qt's PDF writer maps each glyph back to the first character of the font that draws it,
// so where a CJK font draws 目 and the radical ⽬ (U+2F6C), 长 and ⻓ (U+2ED3), U+3000 and
// U+2003 with one glyph, the file's text says ⽬, ⻓, U+2003: a reader's search and copy then
// miss the report's words. Mends the character maps (the "beginbfrange" sections,
// uncompressed in Qt's files) of pdf in place: each code c of a glyph becomes
// drawn_for(c) unless that is 0. Each code is four hexadecimal digits in the file, so no
// offset moves. Never fails.
void FixPdfTextMap(std::string& pdf, const std::function<char32_t(char32_t)>& drawn_for);

}  // namespace kjkm_host

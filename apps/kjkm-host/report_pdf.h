// The chart-of-accounts report painted page by page, for a PDF file (QPdfWriter) or a
// printer and its preview (QPrinter): the same report as the RTF one (report_layout.h) —
// the same A4 page, columns, cell texts and pages (report_columns.h) — drawn by Qt instead
// of laid out by a word processor. The first page has the report's heading; every base
// category begins a page with its heading; each page of accounts is a ruled table whose
// shaded heading row is repeated; the page header has the report's name, the footer the
// code rule and the page number; the frame's texts are report_columns.h's.
//
// Needs the Qt GUI layer: PaintChartReport a QGuiApplication (the caller's), ChartReportPdf
// and WriteChartReportPdf make one on Qt's offscreen platform for the time they write when
// the process has none (pdf_canvas.h).
// Not thread-safe.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <functional>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/pdf_canvas.h"

namespace kjkm_host {

// The report's page: A4 portrait, no margins (the report draws its own).
QPageLayout ReportPageLayout();

// Sets the device's page to the report's (ReportPageLayout). A printer must also be full-page
// (QPrinter::setFullPage) for the origin to be the paper's corner.
void SetReportPage(QPagedPaintDevice& device);

// Paints the whole report on device, which SetReportPage has set up, starting on its
// current page (newPage between pages). Never fails; the device reports its own errors.
void PaintChartReport(QPagedPaintDevice& device, const std::vector<ReportSection>& sections,
                      const ReportFrame& frame);

// The report as the bytes of a PDF file. Its text reads back as the characters drawn (see
// FixPdfTextMap of pdf_canvas.h).
std::string ChartReportPdf(const std::vector<ReportSection>& sections, const ReportFrame& frame);

// Writes the report of chart to file as ChartReportPdf makes it, as it is painted (the
// file's end, where its fonts are, is held until it is mended), replacing the file as
// platform::ReplacingFile does (an earlier file is left as it was on failure): a
// ReportWriter (chart_report.h). "" on success, else the reason.
std::string WriteChartReportPdf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file);

}  // namespace kjkm_host

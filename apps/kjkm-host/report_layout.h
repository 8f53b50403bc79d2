// The layout of the chart-of-accounts report in RTF (its page, columns and pages are
// report_columns.h's): what its RTF says, chosen so that a word
// processor opens a chart of 100 000 accounts quickly and still shows a ruled table per
// base category.
//
// The document frame (A4, margins, the report's name as heading and page header) is
// rendered by kxRTF; the footer (the code rule, the page number at the right) and the
// accounts are written by this file, the accounts in a compact form kxRTF's tables do not
// offer: a page of accounts is one small table whose first row is the column heading
// (repeated should the page overflow), cell borders on the bottom and right only, row and
// cell definitions without the words that repeat the defaults, one row definition for all
// account rows of the page, the cell paragraphs in a style of their own, Chinese text as
// characters rather than escapes (report_text.h). Each base category begins on a new page.
//
// A word processor spends most of its time on a table's cells, whatever they hold, so a
// very long chart keeps the ruled heading row of seven cells but gives each account one
// ruled cell, its columns at tab stops (ReportForm::RuledRows): about 40 % less work for
// LibreOffice. There a text too wide for its column goes on as many lines as it needs,
// under itself (report_wrap.h), as a cell of the grid would wrap it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/report_columns.h"

namespace kjkm_host {

// How the accounts are written.
enum class ReportForm {
  Grid,       // a row of seven ruled cells per account
  RuledRows,  // a row of one ruled cell per account, its columns at tab stops
};

// The most accounts a report shows as a full grid; a longer chart takes the ruled rows.
inline constexpr std::size_t kReportGridUpTo = 5000;

// The form of the report of a chart of `accounts` accounts.
ReportForm FormForChart(std::size_t accounts);

// Takes each piece of a report's text in order.
using ReportTextSink = std::function<void(std::string_view piece)>;

// The report of chart as RTF text in UTF-8, for the code page 936 file writer, handed to
// sink in pieces of about a megabyte as it is laid out, the chart read once: the frame's
// Chinese text in escapes (as kxRTF's TextRTF is), the accounts' as characters
// (report_text.h); the writer turns what code page 936 cannot encode into Unicode escapes.
// The frame's texts are ReportPageHeader's, ReportFirmLine's (under the heading, when not
// "") and ReportFooterText's. A category without accounts keeps its heading and says so
// instead of a table. The form is FormForChart's for the number of accounts unless given;
// to know it, the first kReportGridUpTo + 1 accounts are held before any is laid out.
// Throws what chart and sink throw, and nothing else.
void WriteReportRtf(const ReportChart& chart, const ReportFrame& frame, const ReportTextSink& sink,
                    std::optional<ReportForm> form = std::nullopt);

// The whole report of the sections as one text, as WriteReportRtf gives it. Never fails.
std::string ChartReportRtf(const std::vector<ReportSection>& sections, const ReportFrame& frame);
std::string ChartReportRtf(const std::vector<ReportSection>& sections, const ReportFrame& frame,
                           ReportForm form);

}  // namespace kjkm_host

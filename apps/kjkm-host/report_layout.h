// The layout of the chart-of-accounts report: what its RTF says, chosen so that a word
// processor opens a chart of 100 000 accounts quickly and still shows one ruled table per
// base category.
//
// The document frame (A4, margins, the report's name as heading and page header, the page
// number and the code rule in the footer) is rendered by kxRTF. The accounts are written
// by this file in a compact form kxRTF's tables do not offer: a page of accounts is one
// small table whose first row is the column heading (repeated should the page overflow),
// cell borders on the bottom and right only, row and cell definitions without the words
// that repeat the defaults, one row definition for all account rows of the page, the cell
// paragraphs in a style of their own, Chinese text as characters rather than escapes
// (report_text.h); a very long chart as lines with tab stops (below). Each base category
// begins on a new page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"

namespace kjkm_host {

// How many accounts go on a page of the report: on the first page (under the report's
// heading and the first category's), on the first page of any other category (under its
// heading), and on every page after those.
struct ReportPageRows {
  int first_page;
  int category_first_page;
  int later_page;
};
inline constexpr ReportPageRows kReportPageRows = {36, 40, 44};

// The most accounts a report shows in tables. A longer chart is written as lines with tab
// stops under a ruled heading line per category (the same columns, without cell rules),
// which a word processor lays out several times faster than tables.
inline constexpr std::size_t kReportTablesUpTo = 20000;

// The whole report as RTF text in UTF-8, for the code page 936 file writer: the frame's
// Chinese text in escapes (as kxRTF's TextRTF is), the accounts' as characters
// (report_text.h); the writer turns what code page 936 cannot encode into Unicode escapes.
// A category without accounts keeps its heading and says so instead of a table. Never
// fails.
std::string ChartReportRtf(const std::vector<ReportSection>& sections,
                           const std::string& code_rule);

}  // namespace kjkm_host

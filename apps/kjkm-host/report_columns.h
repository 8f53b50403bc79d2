// What the chart-of-accounts report shows of an account, whatever it is written as (RTF,
// report_layout.h; PDF or a printer, report_pdf.h): the page, the columns of the account
// tables, the texts of an account's cells, and how the accounts of a category fill pages.
// All lengths are in twips (1/1440 inch).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kjkm-host/chart_report.h"

namespace kjkm_host {

// The page header: "<firm name>　会计科目表", or the report's name alone.
std::string ReportPageHeader(const ReportFrame& frame);
// The line under the report's heading: "单位名称：<name>　　启用期间：<YYYY年MM月>", each part
// only when kept; "" when neither is.
std::string ReportFirmLine(const ReportFrame& frame);
// The footer's text: "科目编码规则：<rule>".
std::string ReportFooterText(const ReportFrame& frame);

// The A4 page, its margins (2 cm at the sides, 1 inch above and below), and the width
// between the side margins for the tables and the footer.
inline constexpr int32_t kReportPageWidth = 11907;
inline constexpr int32_t kReportPageHeight = 16840;
inline constexpr int32_t kReportSideMargin = 1134;
inline constexpr int32_t kReportTopMargin = 1440;
inline constexpr int32_t kReportTextWidth = kReportPageWidth - 2 * kReportSideMargin;
// Where the page header's line and the footer's line stand: from the top and the bottom
// edge of the page.
inline constexpr int32_t kReportHeaderFromTop = 851;
inline constexpr int32_t kReportFooterFromBottom = 992;
// The least height of a row of an account table.
inline constexpr int32_t kReportRowHeight = 280;
// The space between a cell's border and its text, on either side.
inline constexpr int32_t kReportCellGap = 57;

// How many rows of accounts go on a page of the report: on the first page (under the
// report's heading and the first category's), on the first page of any other category
// (under its heading), and on every page after those. An account takes one row, or one
// for each line it needs where its texts are cut to their columns.
struct ReportPageRows {
  int first_page;
  int category_first_page;
  int later_page;
};
inline constexpr ReportPageRows kReportPageRows = {36, 40, 44};

// A column of an account table: caption, right edge from the left margin, whether its
// texts are centred.
struct ReportColumn {
  std::string_view caption;
  int32_t right;
  bool centred;
};
inline constexpr ReportColumn kReportColumns[] = {
    {"科目编码", 1400, false}, {"科目名称", 5000, false}, {"方向", 5600, true},
    {"科目类别", 6900, false}, {"核算外币", 8300, false}, {"停用", 8950, true},
    {"系统", 9600, true},
};
inline constexpr std::size_t kReportColumnCount = std::size(kReportColumns);

// Where column i begins: the right edge of the one before (the first begins a cell gap left
// of the margin, as a table's first cell does).
int32_t ReportColumnLeft(std::size_t i);
// The width column i leaves its text between the cell gaps.
int32_t ReportColumnTextWidth(std::size_t i);

using ReportCells = std::array<std::string, kReportColumnCount>;

// The texts of an account's cells, in column order: code, indented name, direction,
// category, foreign-currency kind, and a check mark in 停用 and 系统 where they hold.
ReportCells ReportCellTexts(const ReportAccount& a);

// The texts of an account's cells cut into the lines of their columns (WrapToWidth of
// report_wrap.h), and the number of lines the account takes (at least 1).
struct WrappedCells {
  std::array<std::vector<std::string>, kReportColumnCount> lines;
  std::size_t height = 1;
};
WrappedCells WrapReportCells(const ReportAccount& a);

// Places the accounts of one category on pages, as every form of the report does: a
// category's first page holds kReportPageRows' first_page rows (the first category) or
// category_first_page rows, every later page later_page rows; an account goes on the next
// page when its rows do not fit on the page any more, unless it is the page's first.
class ReportPager {
 public:
  explicit ReportPager(bool first_category);

  struct Place {
    bool new_page;     // the account begins a page after the category's first
    bool page_begins;  // the account is the first of its page (a table begins)
  };
  // Places an account of `rows` rows after those placed before.
  Place Next(std::size_t rows);

 private:
  std::size_t page_rows_;
  std::size_t used_ = 0;
};

}  // namespace kjkm_host

/*
 * Turns a report's frame and accounts into the texts, column widths and page breaks of the printed
 * report. An account's cell texts are cut to their columns, and the tallest cell gives the rows it
 * takes, the count the pager works with. The pager remembers how full the page is, so accounts
 * must be placed in print order.
 */
#include "apps/kjkm-host/report_columns.h"

#include <algorithm>

#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/report_wrap.h"

namespace kjkm_host {

namespace {
constexpr std::string_view kMark = "√";
}  // namespace

std::string ReportPageHeader(const ReportFrame& frame) {
  if (frame.firm_name.empty()) return kReportName;
  return frame.firm_name + "\u3000" + kReportName;
}

std::string ReportFirmLine(const ReportFrame& frame) {
  std::string line;
  if (!frame.firm_name.empty()) line = "单位名称：" + frame.firm_name;
  if (!frame.start_period.empty())
    line += (line.empty() ? "" : "\u3000\u3000") + std::string("启用期间：") +
            chart::StartPeriodText(frame.start_period);
  return line;
}

std::string ReportFooterText(const ReportFrame& frame) {
  return "科目编码规则：" + frame.code_rule;
}

int32_t ReportColumnLeft(std::size_t i) {
  return i == 0 ? -kReportCellGap : kReportColumns[i - 1].right;
}

int32_t ReportColumnTextWidth(std::size_t i) {
  // Column 0 runs from -57 to 1400, which leaves 1400 + 57 - 114 = 1343 twips.
  return kReportColumns[i].right - ReportColumnLeft(i) - 2 * kReportCellGap;
}

ReportCells ReportCellTexts(const ReportAccount& a) {
  return {a.code,
          IndentedName(a),
          a.direction,
          a.category,
          a.currency_kind,
          std::string(a.disabled ? kMark : ""),
          std::string(a.system ? kMark : "")};
}

WrappedCells WrapReportCells(const ReportAccount& a) {
  const ReportCells texts = ReportCellTexts(a);
  WrappedCells out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out.lines[i] = WrapToWidth(texts[i], ReportColumnTextWidth(i));
    out.height = std::max(out.height, out.lines[i].size());
  }
  return out;
}

ReportPager::ReportPager(bool first_category)
    : page_rows_(static_cast<std::size_t>(first_category ? kReportPageRows.first_page
                                                         : kReportPageRows.category_first_page)) {}

ReportPager::Place ReportPager::Next(std::size_t rows) {
  Place place{false, used_ == 0};
  // With 35 of 36 rows used, an account of 2 opens a new page, leaving 2 of 44 used. An account
  // taller than a page stays on an empty one and overfills it, so the next account moves on.
  if (used_ > 0 && used_ + rows > page_rows_) {
    page_rows_ = static_cast<std::size_t>(kReportPageRows.later_page);
    used_ = 0;
    place = {true, true};
  }
  used_ += rows;
  return place;
}

}  // namespace kjkm_host

#include "apps/kjkm-host/report_columns.h"

#include <algorithm>

#include "apps/kjkm-host/report_wrap.h"

namespace kjkm_host {

namespace {
constexpr std::string_view kMark = "√";
}  // namespace

int32_t ReportColumnLeft(std::size_t i) {
  return i == 0 ? -kReportCellGap : kReportColumns[i - 1].right;
}

int32_t ReportColumnTextWidth(std::size_t i) {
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
  if (used_ > 0 && used_ + rows > page_rows_) {
    page_rows_ = static_cast<std::size_t>(kReportPageRows.later_page);
    used_ = 0;
    place = {true, true};
  }
  used_ += rows;
  return place;
}

}  // namespace kjkm_host

// The chart templates a new store starts from, shipped with the program (data/templates/),
// each with its name (the command line's) and its title (what the window shows):
//   enterprise-2006        企业会计准则（2006）   the first-level accounts of the 2006
//                                                enterprise standard chart
//   small-enterprise-2013  小企业会计准则（2013）  the first-level accounts of the 2013
//                                                small-enterprise chart
//   empty                  空白账套               no accounts (categories and reference
//                                                tables only)
// Every template uses the demo store's categories and reference tables.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "apps/chart/chart_table.h"
#include "apps/chart/template_files.h"

namespace chart {

struct TemplateInfo {
  std::string_view name;   // as the command line names it: "enterprise-2006"
  std::string_view title;  // as the window shows it: "企业会计准则（2006）"
  TemplateId id;
};

// The templates, in the order above.
std::span<const TemplateInfo> Templates();

// The template of that name (exact), or nullopt.
std::optional<TemplateId> FindTemplate(std::string_view name);

// The names joined for a message: "enterprise-2006, small-enterprise-2013, empty".
std::string TemplateNameList();

// The template's accounts in the chart layout: columns 科目编码, 科目名称, 余额方向, 科目类别
// and the five flags a template sets; line numbers are those of the template file.
ChartTable TemplateChart(TemplateId id);

}  // namespace chart

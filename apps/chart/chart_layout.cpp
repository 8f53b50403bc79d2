/*
 * Holds the one table that fixes the chart file's columns, their order and how each cell is
 * treated, and gives it out as a span or by header lookup. The CSV export writes its header row
 * and builds its query from the span, while the import check turns header names into positions in
 * it.
 */
#include "apps/chart/chart_layout.h"

#include <array>

namespace chart {
namespace {

using QVN_J_RWT::AccountRecord;
using K = ColumnKind;

// Order is the file order, and import_plan.cpp relies on 科目编码 being at index 0. The export query
// also uses most headers as column names of qvnkjkm, so changing one changes the SQL too.
constexpr std::array<ChartColumn, 32> kColumns = {{
    {"科目编码", K::kCode},
    {"科目名称", K::kText},
    {"助忆词", K::kText},
    {"余额方向", K::kDirection},
    {"科目类别", K::kCategory},
    {"币别种类", K::kCurrencyKind},
    {"外币名称", K::kCurrency},
    {"是否明细", K::kDerived},
    {"是否使用", K::kFlag, &AccountRecord::是否使用},
    {"级次", K::kDerived},
    {"是否系统科目", K::kFlag, &AccountRecord::是否系统科目},
    {"是否期末调汇", K::kFlag, &AccountRecord::是否期末调汇},
    {"核算项目", K::kItem},
    {"是否数量金额辅助核算", K::kFlag, &AccountRecord::是否数量金额辅助核算},
    {"计量单位", K::kUnit},
    {"是否往来核算", K::kFlag, &AccountRecord::是否往来核算},
    {"是否存货科目", K::kFlag, &AccountRecord::是否存货科目},
    {"是否结算科目", K::kFlag, &AccountRecord::是否结算科目},
    {"是否出日记帐", K::kFlag, &AccountRecord::是否出日记帐},
    {"是否现金科目", K::kFlag, &AccountRecord::是否现金科目},
    {"是否多核算", K::kFlag, &AccountRecord::是否多核算},
    {"是否核算往来单位", K::kFlag, &AccountRecord::是否核算往来单位},
    {"是否核算部门", K::kFlag, &AccountRecord::是否核算部门},
    {"是否核算职员", K::kFlag, &AccountRecord::是否核算职员},
    {"是否出银行帐", K::kFlag, &AccountRecord::是否出银行帐},
    {"是否核算客户", K::kFlag, &AccountRecord::是否核算客户},
    {"是否核算供应商", K::kFlag, &AccountRecord::是否核算供应商},
    {"是否核算项目", K::kFlag, &AccountRecord::是否核算项目},
    {"科目性质", K::kAlwaysEmpty},
    {"帐页格式", K::kAlwaysEmpty},
    {"项目类别编码", K::kAlwaysEmpty},
    {"是否项目核算", K::kAlwaysZero},
}};

}  // namespace

std::span<const ChartColumn> ChartColumns() { return kColumns; }

int ChartColumnIndex(std::string_view header) {
  // The match is exact, byte for byte.
  for (std::size_t i = 0; i < kColumns.size(); ++i)
    if (kColumns[i].header == header) return static_cast<int>(i);
  return -1;
}

}  // namespace chart

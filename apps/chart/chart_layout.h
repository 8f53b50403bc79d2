// The layout of a chart file (CSV export, XLSX sheets, CSV import): one row per account,
// a header row naming the columns, every column of the account record with the reference
// tables' names in place of their ids, and no 科目ID (ids belong to one store).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "control/account/account_record.h"

namespace chart {

// What a column holds and how the file writes it.
enum class ColumnKind {
  kCode,          // 科目编码, text (kept as text in XLSX so leading zeros survive)
  kText,          // 科目名称, 助忆词
  kDirection,     // "借" or "贷"
  kCategory,      // 科目类别 name (qvnkmlb)
  kCurrencyKind,  // 币别种类 name (qvnhsbbzl)
  kCurrency,      // 外币名称 (qvnbz), empty for none
  kItem,          // 核算项目 name (qvnhshm), empty for none
  kUnit,          // unit 名称 (qvnjldw), empty for none
  kFlag,          // 0 or 1
  kDerived,       // 是否明细, 级次: written out, set from the chart's shape on import
  kAlwaysEmpty,   // 科目性质, 帐页格式, 项目类别编码: this system writes ""
  kAlwaysZero,    // 是否项目核算: this system writes 0
};

struct ChartColumn {
  std::string_view header;
  ColumnKind kind;
  // The record member of a kFlag column, else null.
  int32_t QVN_J_RWT::AccountRecord::*flag = nullptr;
};

// The 32 columns in file order (the order of the account record, 科目ID left out).
std::span<const ChartColumn> ChartColumns();

// Index into ChartColumns() of the column with that header, or -1.
int ChartColumnIndex(std::string_view header);

}  // namespace chart

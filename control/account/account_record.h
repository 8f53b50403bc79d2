// AccountRecord — the values one save writes into a row of qvnkjkm, as the edit form's
// fields give them. Member names are the column names. Flags hold 1 or 0; keys hold -1
// for "none".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace QVN_J_RWT {

struct AccountRecord {
  int32_t 科目ID = -1;  // 0 or less: not stored yet
  std::string 科目编码;
  std::string 科目名称;
  std::string 助忆词;
  std::string 余额方向 = "借";
  int32_t 科目类别ID = -1;
  int32_t 核算币别种类ID = 0;  // 0, 1 or 111
  int32_t 币种ID = -1;
  int32_t 是否明细 = 1;
  int32_t 是否使用 = 1;
  int32_t 级次 = 0;
  int32_t 是否系统科目 = 0;
  int32_t 是否期末调汇 = 0;
  int32_t 核算项目ID = -1;
  int32_t 是否数量金额辅助核算 = 0;
  int32_t 数量单位ID = -1;
  int32_t 是否往来核算 = 0;
  int32_t 是否存货科目 = 0;
  int32_t 是否结算科目 = 0;
  int32_t 是否出日记帐 = 0;
  int32_t 是否现金科目 = 0;
  int32_t 是否多核算 = 0;
  int32_t 是否核算往来单位 = 0;
  int32_t 是否核算部门 = 0;
  int32_t 是否核算职员 = 0;
  int32_t 是否出银行帐 = 0;
  int32_t 是否核算客户 = 0;
  int32_t 是否核算供应商 = 0;
  int32_t 是否核算项目 = 0;
};

// One column of a save and its value as SQL text (a quoted literal or a plain number).
struct ColumnValue {
  std::string_view column;
  std::string sql;
};

// Columns 2 to 33 of a save in table order (科目编码 .. 项目类别编码), the three texts
// 科目性质, 帐页格式, 项目类别编码 always empty and 是否项目核算 always 0.
std::vector<ColumnValue> SavedColumns(const AccountRecord& r);

// The names of SavedColumns, in its order.
const std::vector<std::string>& SavedColumnNames();
// The values of SavedColumns as values (texts and whole numbers), in its order, appended
// to row: what a bulk insert of accounts takes.
void AppendSavedValues(const AccountRecord& r, std::vector<platform::Value>& row);

// The thirteen settings that a save copies to every account under the same parent, in
// order: 余额方向, 科目类别ID, 是否出日记帐, 是否结算科目, 是否现金科目, 是否存货科目,
// 是否出银行帐, 是否核算客户, 是否核算供应商, 是否核算项目, 是否核算部门, 是否核算职员,
// 是否往来核算.
std::vector<ColumnValue> InheritedColumns(const AccountRecord& r);

}  // namespace QVN_J_RWT

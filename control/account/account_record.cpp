/*
 * Turns one account record into column and SQL-value pairs, once for the whole row and once for
 * the smaller set shared with sibling accounts. Both lists read the same record without changing
 * it, and every column of the smaller set also appears in the full one with the same value.
 */
#include "control/account/account_record.h"

#include "control/account/sql_literal.h"

namespace QVN_J_RWT {

// 科目ID is left out, so a caller takes the row's key from the record itself.
std::vector<ColumnValue> SavedColumns(const AccountRecord& r) {
  // The column names are views of string literals and outlive the record; a name built at run time
  // would dangle here.
  return {
      {"科目编码", SqlText(r.科目编码)},
      {"科目名称", SqlText(r.科目名称)},
      {"助忆词", SqlText(r.助忆词)},
      {"余额方向", SqlText(r.余额方向)},
      {"科目类别ID", SqlNumber(r.科目类别ID)},
      {"核算币别种类ID", SqlNumber(r.核算币别种类ID)},
      {"币种ID", SqlNumber(r.币种ID)},
      {"是否明细", SqlNumber(r.是否明细)},
      {"是否使用", SqlNumber(r.是否使用)},
      {"级次", SqlNumber(r.级次)},
      {"是否系统科目", SqlNumber(r.是否系统科目)},
      {"是否期末调汇", SqlNumber(r.是否期末调汇)},
      {"核算项目ID", SqlNumber(r.核算项目ID)},
      {"是否数量金额辅助核算", SqlNumber(r.是否数量金额辅助核算)},
      {"数量单位ID", SqlNumber(r.数量单位ID)},
      {"是否往来核算", SqlNumber(r.是否往来核算)},
      {"是否存货科目", SqlNumber(r.是否存货科目)},
      {"是否结算科目", SqlNumber(r.是否结算科目)},
      {"是否出日记帐", SqlNumber(r.是否出日记帐)},
      {"是否现金科目", SqlNumber(r.是否现金科目)},
      {"是否多核算", SqlNumber(r.是否多核算)},
      {"是否核算往来单位", SqlNumber(r.是否核算往来单位)},
      {"是否核算部门", SqlNumber(r.是否核算部门)},
      {"是否核算职员", SqlNumber(r.是否核算职员)},
      {"是否出银行帐", SqlNumber(r.是否出银行帐)},
      {"是否核算客户", SqlNumber(r.是否核算客户)},
      {"是否核算供应商", SqlNumber(r.是否核算供应商)},
      {"是否核算项目", SqlNumber(r.是否核算项目)},
      {"科目性质", SqlText("")},
      {"帐页格式", SqlText("")},
      {"是否项目核算", SqlNumber(0)},
      {"项目类别编码", SqlText("")},
  };
}

// Code, name, 级次 and 是否明细 are absent because they differ between siblings; adding one here would
// overwrite it across the whole group.
std::vector<ColumnValue> InheritedColumns(const AccountRecord& r) {
  return {
      {"余额方向", SqlText(r.余额方向)},
      {"科目类别ID", SqlNumber(r.科目类别ID)},
      {"是否出日记帐", SqlNumber(r.是否出日记帐)},
      {"是否结算科目", SqlNumber(r.是否结算科目)},
      {"是否现金科目", SqlNumber(r.是否现金科目)},
      {"是否存货科目", SqlNumber(r.是否存货科目)},
      {"是否出银行帐", SqlNumber(r.是否出银行帐)},
      {"是否核算客户", SqlNumber(r.是否核算客户)},
      {"是否核算供应商", SqlNumber(r.是否核算供应商)},
      {"是否核算项目", SqlNumber(r.是否核算项目)},
      {"是否核算部门", SqlNumber(r.是否核算部门)},
      {"是否核算职员", SqlNumber(r.是否核算职员)},
      {"是否往来核算", SqlNumber(r.是否往来核算)},
  };
}

}  // namespace QVN_J_RWT

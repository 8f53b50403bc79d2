/*
 * Builds the text of the account load statements and runs none of them. One shared select supplies
 * the columns and joins and ends after its where, so each builder appends a condition first, then
 * any in-use filter and order.
 */
#include "control/account/load_query.h"

#include "control/account/schema.h"
#include "control/account/sql_literal.h"

namespace QVN_J_RWT {

namespace {

// The select of the 35 grid columns (mEmVswz) over the joins, up to its where; with_version
// adds the row version as a 36th column.
std::string LoadSelect(bool with_version) {
  // Positions must match mEmVswz: the constant '' holds position 12, and the version comes last so
  // TakeVersions can pop it.
  return std::string(
             "select "
             "科目编码,科目名称,助忆词,余额方向,科目类别ID,核算币别种类ID,A.币种ID,B.外币名称,"
             "是否明细,是否使用,级次,是否系统科目,'' as Status,是否期末调汇,核算项目ID,"
             "是否数量金额辅助核算,数量单位ID,C.名称,是否往来核算,是否存货科目,是否结算科目,"
             "是否出日记帐,是否现金科目,是否多核算,是否核算往来单位,是否核算部门,是否核算职员,"
             "是否出银行帐,是否核算客户,是否核算供应商,是否核算项目,"
             "D.基类编号,科目ID,科目类别,币别种类") +
         (with_version ? ",A." + std::string(kRowVersionColumn) : "") +
         " from (((qvnkjkm A left join qvnbz B on A.币种ID=B.币种ID)"
         " left join qvnjldw C on A.数量单位ID=C.单位ID)"
         " left join qvnkmlb D on A.科目类别ID=D.类别编号)"
         " left join qvnhsbbzl E on A.核算币别种类ID=E.编号"
         " where ";
}

// q must already hold a condition, since the filter begins with "and".
std::string Ordered(std::string q, bool only_in_use) {
  if (only_in_use) q += " and 是否使用=1";
  return q + " order by 科目编码";
}

}  // namespace

std::string BuildLoadQuery(int base_category, bool only_in_use) {
  return Ordered(LoadSelect(false) + "基类编号=" + SqlNumber(base_category), only_in_use);
}

std::string BuildTreeLoadQuery(int base_category, bool only_in_use, bool with_version) {
  // An account without a category row has a null 基类编号 after the left join, so this condition drops
  // it.
  std::string q = LoadSelect(with_version) + "基类编号=" + SqlNumber(base_category);
  if (only_in_use) q += " and 是否使用=1";
  return q + " order by D.类别编号,科目编码";
}

// Disabled accounts are found too.
std::string AccountLoadQuery(int32_t id) { return LoadSelect(true) + "A.科目ID=" + SqlNumber(id); }

std::string BuildAccountsQuery(const std::vector<int64_t>& ids, bool only_in_use,
                               bool with_version) {
  std::string in;
  // No comma precedes the first identifier: 7 and 12 give "7,12".
  for (int64_t id : ids) in += (in.empty() ? "" : ",") + SqlNumber(id);
  return Ordered(LoadSelect(with_version) + "A.科目ID in (" + in + ")", only_in_use);
}

}  // namespace QVN_J_RWT

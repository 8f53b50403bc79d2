/*
 * Turns one AccountRecord into the columns and values of a save. The names and the values are two
 * separate lists matched only by position, and SavedColumns pairs them and writes each value as
 * SQL text, so a column added, removed or moved in one list must change in the other too. The
 * inherited settings are a shorter list of their own, with each name written beside its value.
 */
#include "control/account/account_record.h"

#include "control/account/sql_literal.h"

namespace QVN_J_RWT {

const std::vector<std::string>& SavedColumnNames() {
  static const std::vector<std::string> kNames = {
      "科目编码",       "科目名称",
      "助忆词",         "余额方向",
      "科目类别ID",     "核算币别种类ID",
      "币种ID",         "是否明细",
      "是否使用",       "级次",
      "是否系统科目",   "是否期末调汇",
      "核算项目ID",     "是否数量金额辅助核算",
      "数量单位ID",     "是否往来核算",
      "是否存货科目",   "是否结算科目",
      "是否出日记帐",   "是否现金科目",
      "是否多核算",     "是否核算往来单位",
      "是否核算部门",   "是否核算职员",
      "是否出银行帐",   "是否核算客户",
      "是否核算供应商", "是否核算项目",
      "科目性质",       "帐页格式",
      "是否项目核算",   "项目类别编码",
  };
  return kNames;
}

void AppendSavedValues(const AccountRecord& r, std::vector<platform::Value>& row) {
  // The empty text is one shared value: most rows of a big import hold several.
  static const platform::Value kEmpty{std::string()};
  // A double holds every int32_t exactly, so SavedColumns can cast the number back without loss.
  const auto n = [&row](int32_t v) { row.emplace_back(static_cast<double>(v)); };
  const auto text = [&row](const std::string& t) {
    row.push_back(t.empty() ? kEmpty : platform::Value(t));
  };
  text(r.科目编码);
  text(r.科目名称);
  text(r.助忆词);
  text(r.余额方向);
  for (int32_t v : {r.科目类别ID,     r.核算币别种类ID,
                    r.币种ID,         r.是否明细,
                    r.是否使用,       r.级次,
                    r.是否系统科目,   r.是否期末调汇,
                    r.核算项目ID,     r.是否数量金额辅助核算,
                    r.数量单位ID,     r.是否往来核算,
                    r.是否存货科目,   r.是否结算科目,
                    r.是否出日记帐,   r.是否现金科目,
                    r.是否多核算,     r.是否核算往来单位,
                    r.是否核算部门,   r.是否核算职员,
                    r.是否出银行帐,   r.是否核算客户,
                    r.是否核算供应商, r.是否核算项目})
    n(v);
  // Four texts, 24 numbers and these four fixed values make up the 32 entries of SavedColumnNames;
  // dropping one would put later values under the wrong column.
  row.push_back(kEmpty);
  row.push_back(kEmpty);
  n(0);
  row.push_back(kEmpty);
}

std::vector<ColumnValue> SavedColumns(const AccountRecord& r) {
  std::vector<platform::Value> values;
  values.reserve(SavedColumnNames().size());
  AppendSavedValues(r, values);
  std::vector<ColumnValue> columns;
  columns.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const platform::Value& v = values[i];
    // The column is a view into the static name list and stays valid after the return. The value's
    // own type picks the SQL form: a code 1001 held as text becomes a quoted literal, a 级次 of 2 a
    // plain number.
    columns.push_back({SavedColumnNames()[i], v.IsText()
                                                  ? SqlText(v.TextRef())
                                                  : SqlNumber(static_cast<int32_t>(v.ToNumber()))});
  }
  return columns;
}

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

/*
 * Loads everything an import checks against into hash maps, so that later lookups need no query.
 * LoadSnapshot opens one read transaction, then fills the accounts, the categories and four
 * name-to-id maps from it. The account query and the code that reads its rows are both driven by
 * kIntColumns, which keeps them in step.
 */
#include "apps/chart/store_snapshot.h"

#include <array>

#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/ValueArray.h"

namespace chart {
namespace {

using QVN_J_RWT::AccountRecord;
using QVN_J_RWT::QueryRows;

// The array is addressed column first, then row.
int32_t IntAt(const platform::ValueArray& a, int col, int row) {
  return static_cast<int32_t>(a.At(col, row).ToNumber());
}

// The number columns of the account table read into a record, in query order after the
// four text columns.
struct IntColumn {
  std::string_view name;
  int32_t AccountRecord::*member;
};
// The position here decides the query column: entry i is read from column 4 + i, so 科目ID is column
// 4 and 科目类别ID column 5. A new number column needs only an entry here and its member in the
// record.
constexpr IntColumn kIntColumns[] = {
    {"科目ID", &AccountRecord::科目ID},
    {"科目类别ID", &AccountRecord::科目类别ID},
    {"核算币别种类ID", &AccountRecord::核算币别种类ID},
    {"币种ID", &AccountRecord::币种ID},
    {"是否明细", &AccountRecord::是否明细},
    {"是否使用", &AccountRecord::是否使用},
    {"级次", &AccountRecord::级次},
    {"是否系统科目", &AccountRecord::是否系统科目},
    {"是否期末调汇", &AccountRecord::是否期末调汇},
    {"核算项目ID", &AccountRecord::核算项目ID},
    {"是否数量金额辅助核算", &AccountRecord::是否数量金额辅助核算},
    {"数量单位ID", &AccountRecord::数量单位ID},
    {"是否往来核算", &AccountRecord::是否往来核算},
    {"是否存货科目", &AccountRecord::是否存货科目},
    {"是否结算科目", &AccountRecord::是否结算科目},
    {"是否出日记帐", &AccountRecord::是否出日记帐},
    {"是否现金科目", &AccountRecord::是否现金科目},
    {"是否多核算", &AccountRecord::是否多核算},
    {"是否核算往来单位", &AccountRecord::是否核算往来单位},
    {"是否核算部门", &AccountRecord::是否核算部门},
    {"是否核算职员", &AccountRecord::是否核算职员},
    {"是否出银行帐", &AccountRecord::是否出银行帐},
    {"是否核算客户", &AccountRecord::是否核算客户},
    {"是否核算供应商", &AccountRecord::是否核算供应商},
    {"是否核算项目", &AccountRecord::是否核算项目},
};

std::string AccountQuery() {
  // LoadAccounts reads these four by fixed position, 0 to 3; changing their number shifts every
  // number column.
  std::string q = "select 科目编码,科目名称,助忆词,余额方向";
  for (const IntColumn& c : kIntColumns) q.append(",").append(c.name);
  return q + " from qvnkjkm";
}

void LoadAccounts(host::Database& db, StoreSnapshot& s) {
  const platform::ValueArray a = QueryRows(db, AccountQuery());
  s.accounts.reserve(static_cast<std::size_t>(a.Rows()));
  for (int r = 0; r < a.Rows(); ++r) {
    AccountRecord rec;
    rec.科目编码 = a.At(0, r).ToText();
    rec.科目名称 = a.At(1, r).ToText();
    rec.助忆词 = a.At(2, r).ToText();
    rec.余额方向 = a.At(3, r).ToText();
    for (std::size_t i = 0; i < std::size(kIntColumns); ++i)
      rec.*kIntColumns[i].member = IntAt(a, static_cast<int>(4 + i), r);
    // The key is a separate string because the record, with its own code inside, is moved into the
    // map by the same call. If a code came twice, emplace would keep the first record read.
    std::string code = rec.科目编码;
    s.accounts.emplace(std::move(code), std::move(rec));
  }
}

// name -> id of a two-column query (id, name).
std::unordered_map<std::string, int32_t> NameIds(host::Database& db, const std::string& sql) {
  const platform::ValueArray a = QueryRows(db, sql);
  std::unordered_map<std::string, int32_t> out;
  // For a repeated name the first id read stays.
  for (int r = 0; r < a.Rows(); ++r) out.emplace(a.At(1, r).ToText(), IntAt(a, 0, r));
  return out;
}

void LoadCategories(host::Database& db, StoreSnapshot& s) {
  const platform::ValueArray a =
      QueryRows(db, "select 类别编号,科目类别,基类编号,记帐方向 from qvnkmlb order by 类别编号");
  for (int r = 0; r < a.Rows(); ++r) {
    const CategoryInfo c{IntAt(a, 0, r), IntAt(a, 2, r), a.At(3, r).ToText()};
    s.category_base[c.id] = c.base;
    // Categories come in 类别编号 order, so a repeated name keeps the first one's entry and is also
    // marked ambiguous. category_base is keyed by id and still gets both.
    if (!s.categories.emplace(a.At(1, r).ToText(), c).second)
      s.ambiguous_categories.insert(a.At(1, r).ToText());
  }
}

}  // namespace

StoreSnapshot LoadSnapshot(host::Database& db) {
  // Must stay alive until the last query below has run.
  host::ReadTransaction read(db);  // the tables as one commit left them
  if (!read.Error().empty()) throw QVN_J_RWT::StoreError(read.Error());
  StoreSnapshot s;
  LoadAccounts(db, s);
  LoadCategories(db, s);
  s.currency_kinds = NameIds(db, "select 编号,币别种类 from qvnhsbbzl");
  s.currencies = NameIds(db, "select 币种ID,外币名称 from qvnbz");
  s.items = NameIds(db, "select 项目ID,核算项目 from qvnhshm");
  s.units = NameIds(db, "select 单位ID,名称 from qvnjldw");
  return s;
}

}  // namespace chart

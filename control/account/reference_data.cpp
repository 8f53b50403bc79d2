/*
 * Reads the lists and the category table with fixed SQL in which only the base category varies,
 * and turns rows into list entries. ReadCategoryTable returns the rows themselves, and
 * CategoryEntries builds its list from them without another query. Entry r therefore belongs to
 * row r of the table it was given.
 */
#include "control/account/reference_data.h"

#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// The key goes through its text, so a key held as a number and one held as text give the same item
// data.
ListEntry Entry(const platform::Value& text, const platform::Value& key) {
  return {text.ToText(), static_cast<int32_t>(platform::NumericValue(key.ToText()))};
}

// Entries from the rows of a query whose first column is the key, the second the text.
std::vector<ListEntry> KeyTextEntries(host::Database& db, const std::string& sql) {
  const platform::ValueArray rows = QueryRows(db, sql);
  std::vector<ListEntry> out;
  out.reserve(static_cast<std::size_t>(rows.Rows()));
  // At takes the column first, and the key is selected before the text, the reverse of Entry's
  // parameters.
  for (int r = 0; r < rows.Rows(); ++r) out.push_back(Entry(rows.At(1, r), rows.At(0, r)));
  return out;
}

}  // namespace

std::vector<ListEntry> ReadCurrencies(host::Database& db) {
  return KeyTextEntries(db, "select 币种ID,外币名称 from qvnbz order by 外币代号");
}

std::vector<ListEntry> ReadAccountingItems(host::Database& db) {
  return KeyTextEntries(db, "select 项目ID,核算项目 from qvnhshm order by 编号");
}

std::vector<ListEntry> ReadUnits(host::Database& db) {
  return KeyTextEntries(db, "select 单位ID,名称 from qvnjldw order by 代码");
}

platform::ValueArray ReadCategoryTable(host::Database& db, int32_t base) {
  return QueryRows(
      db, "select 类别编号,科目类别,基类编号,记帐方向,是否现金存在 from qvnkmlb where 基类编号=" +
              SqlNumber(base) + " order by 类别编号");
}

std::vector<ListEntry> CategoryEntries(const platform::ValueArray& table) {
  std::vector<ListEntry> out;
  for (int r = 0; r < table.Rows(); ++r)
    out.push_back(Entry(table.At(category_col::科目类别, r), table.At(category_col::类别编号, r)));
  return out;
}

}  // namespace QVN_J_RWT

// The reference lists of the account edit form and the category table it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ValueArray.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// One entry of a drop-down list: its text and its item data.
struct ListEntry {
  std::string text;       // null reads as ""
  int32_t item_data = 0;  // leading decimal number of the key's text, 0 when there is none
};

// Currencies (外币名称 / 币种ID by 外币代号), accounting items (核算项目 / 项目ID by 编号) and
// units (名称 / 单位ID by 代码), in store order. Each throws StoreError when its query fails.
std::vector<ListEntry> ReadCurrencies(host::Database& db);
std::vector<ListEntry> ReadAccountingItems(host::Database& db);
std::vector<ListEntry> ReadUnits(host::Database& db);

// Columns of the category table, in order.
namespace category_col {
inline constexpr int 类别编号 = 0;
inline constexpr int 科目类别 = 1;
inline constexpr int 基类编号 = 2;
inline constexpr int 记帐方向 = 3;
inline constexpr int 是否现金存在 = 4;
}  // namespace category_col

// The category rows of base category base as a column x row array in ascending 类别编号
// (0 rows when it has none). Throws StoreError when the query fails.
platform::ValueArray ReadCategoryTable(host::Database& db, int32_t base);

// The category list's entries: 科目类别 with 类别编号 as item data, per row of the table.
std::vector<ListEntry> CategoryEntries(const platform::ValueArray& table);

}  // namespace QVN_J_RWT

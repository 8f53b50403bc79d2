// What an import checks its rows against: the store's accounts by code and the names of
// its reference tables. Read once, before any row is checked.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "control/account/account_record.h"

namespace host {
class Database;
}

namespace chart {

struct CategoryInfo {
  int32_t id = -1;        // 类别编号
  int32_t base = 0;       // 基类编号
  std::string direction;  // 记帐方向
};

struct StoreSnapshot {
  std::unordered_map<std::string, QVN_J_RWT::AccountRecord> accounts;  // by 科目编码
  std::unordered_map<std::string, CategoryInfo> categories;            // by 科目类别
  std::unordered_set<std::string> ambiguous_categories;     // names held by two categories
  std::unordered_map<int32_t, int32_t> category_base;       // 类别编号 -> 基类编号
  std::unordered_map<std::string, int32_t> currency_kinds;  // 币别种类 -> 编号
  std::unordered_map<std::string, int32_t> currencies;      // 外币名称 -> 币种ID
  std::unordered_map<std::string, int32_t> items;           // 核算项目 -> 项目ID
  std::unordered_map<std::string, int32_t> units;           // 名称 -> 单位ID
};

// Reads the accounts and the reference tables in one read transaction (host/Database.h), so
// they hold one commit of the store. Throws QVN_J_RWT::StoreError with the
// store's text when a query fails.
StoreSnapshot LoadSnapshot(host::Database& db);

}  // namespace chart

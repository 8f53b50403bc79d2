// What a new or re-coded sub-account takes over from its parent account.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// The parent attributes in the order they are read: the category, the balance direction,
// then the nine ledger flags.
inline constexpr std::array<std::string_view, 11> kParentColumns = {
    "科目类别ID",   "余额方向",       "是否出日记帐", "是否结算科目",
    "是否现金科目", "是否存货科目",   "是否往来核算", "是否出银行帐",
    "是否核算客户", "是否核算供应商", "是否核算项目"};

// The stored values of kParentColumns, as the store gives them (null stays null).
struct ParentAttributes {
  std::array<platform::Value, kParentColumns.size()> values;
  // The value of one of kParentColumns. Throws std::out_of_range for another name.
  const platform::Value& At(std::string_view column) const;
};

// The attributes of the account whose code is parent_code; std::nullopt when there is no
// such account. Throws StoreError with the store's text when the query fails.
std::optional<ParentAttributes> ReadParentAttributes(host::Database& db,
                                                     std::string_view parent_code);

}  // namespace QVN_J_RWT

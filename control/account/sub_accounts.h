// How many sub-accounts deleting or disabling an account takes along, and the count as
// the messages show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class Database;
}

namespace QVN_J_RWT {

// The number of stored accounts that deleting or disabling the account `code` acts on
// besides the account itself (AccountAndSubtree of code under rule). Throws StoreError
// with the store's text when the query fails.
int64_t CountSubAccounts(host::Database& db, std::string_view code, std::string_view rule);

// n in decimal with its digits grouped by three from the right, a space between groups
// ("10 001", "999", "1 000 000"); a negative n keeps its sign in front.
std::string GroupedCount(int64_t n);

}  // namespace QVN_J_RWT

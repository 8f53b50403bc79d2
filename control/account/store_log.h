// The store's operation log (host/operation_log.h) over the account table and the settings
// table: which columns an entry of 修改 lists, and the call that gives a store its log.
#pragma once

#include <string>
#include <vector>

#include "host/operation_log.h"
#include "host/store_roles.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// The tables the log watches: qvnkjkm (每个科目, its code, name and 是否使用) and qvnxtsz (each
// setting by its key).
const std::vector<host::LoggedTable>& LoggedTables();

// The store's tables as the server roles' grants name them (host/store_roles.h).
const host::StoreTables& StoreRoleTables();

// Gives the store its operation log where it has none (idempotent). REQUIRES: the caller's
// write transaction is open. Answers "" or the store's error text (roll back).
std::string CreateStoreLog(host::Database& db);

}  // namespace QVN_J_RWT

/*
 * Describes the store's tables to the host's log and role code: both descriptions are built once,
 * on first use, and CreateStoreLog passes the logged tables on with the caller's database.
 */
#include "control/account/store_log.h"

#include "control/account/account_record.h"
#include "control/account/schema.h"

namespace QVN_J_RWT {

const std::vector<host::LoggedTable>& LoggedTables() {
  // Only the accounts name a version column; a setting has no title or enabled flag, and its key
  // doubles as its code.
  static const std::vector<host::LoggedTable> tables = {
      {.name = "qvnkjkm",
       .object = "科目",
       .key = "科目ID",
       .code = "科目编码",
       .title = "科目名称",
       .enabled = "是否使用",
       .columns = SavedColumnNames(),
       .version = std::string(kRowVersionColumn)},
      {.name = "qvnxtsz",
       .object = "设置",
       .key = "设置项",
       .code = "设置项",
       .title = "",
       .enabled = "",
       .columns = {"设置值"}},
  };
  return tables;
}

const host::StoreTables& StoreRoleTables() {
  static const host::StoreTables tables = {
      .accounts = "qvnkjkm",
      .settings = "qvnxtsz",
      .lookups = {"qvnbz", "qvnjldw", "qvnkmlb", "qvnhsbbzl", "qvnhshm"},
      .log = std::string(host::kOperationLogTable)};
  return tables;
}

std::string CreateStoreLog(host::Database& db) {
  return host::CreateOperationLog(db, LoggedTables());
}

}  // namespace QVN_J_RWT

// For the benchmarks that measure a change with the operation log against the same change
// without it: the log's triggers dropped from a store.
#pragma once

#include <stdexcept>
#include <string>

#include "control/account/store_log.h"
#include "host/Database.h"

namespace bench {

// Drops the triggers by which the log records the changes of the watched tables (three per
// table; on a server store each named with its table); the log's tables and the row
// versions' triggers stay.
inline void DropLogTriggers(host::Database& db, bool server = false) {
  for (const host::LoggedTable& t : QVN_J_RWT::LoggedTables())
    for (const char* action : {"新增", "修改", "删除"}) {
      const std::string sql =
          "DROP TRIGGER IF EXISTS " + t.name + "_日志_" + action + (server ? " ON " + t.name : "");
      db.CreateCommand(sql, 1).Execute();
      if (std::string e = db.LastError().Description(); !e.empty())
        throw std::runtime_error(sql + ": " + e);
    }
}

}  // namespace bench

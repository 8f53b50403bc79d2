/*
 * Rewrites a store's log tables with one SQL script per engine, sent over a connection of its own.
 * Both scripts lift the guard on qvnczrz, copy each 哈希 over from qvnczfc by 日志ID, drop qvnczfc,
 * restore a guard that refuses an update once 哈希 is set, and build the index.
 */
#include "support/older_log.h"

#include <sqlite3.h>

#include "support/pg_server.h"

namespace testsupport {

std::string MakeLogOlder(const TestStore& store) {
  const std::string unsealed = "CREATE INDEX qvnczrz_未封 ON qvnczrz (操作ID) WHERE 哈希 IS NULL";
  // The server runs the whole text as one implicit transaction, so a failure leaves the log as it
  // was. Only the guard function is replaced; the triggers are switched back on.
  if (store.engine() == Engine::PostgreSQL)
    return PgExecute(
        store.Target(),
        "ALTER TABLE qvnczrz DISABLE TRIGGER USER; UPDATE qvnczrz SET 哈希 = f.哈希 FROM qvnczfc "
        "f WHERE f.日志ID = qvnczrz.日志ID; ALTER TABLE qvnczrz ENABLE TRIGGER USER; DROP TABLE "
        "qvnczfc; CREATE OR REPLACE FUNCTION qvnczrz_不改() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN IF TG_OP IN ('DELETE', 'TRUNCATE') OR OLD.哈希 IS NOT NULL THEN RAISE "
        "EXCEPTION '操作日志的条目不能修改'; END IF; RETURN NEW; END $$; " +
            unsealed);
  sqlite3* raw = nullptr;
  std::string error;
  // SQLite normally hands back a handle even when opening fails, so its message can be read and
  // the handle still has to be closed.
  if (sqlite3_open(store.Target().c_str(), &raw) != SQLITE_OK) error = sqlite3_errmsg(raw);
  char* message = nullptr;
  if (error.empty() &&
      sqlite3_exec(raw,
                   ("DROP TRIGGER qvnczrz_不改; UPDATE qvnczrz SET 哈希 = (SELECT f.哈希 FROM "
                    "qvnczfc f WHERE f.日志ID = qvnczrz.日志ID); DROP TABLE qvnczfc; CREATE "
                    "TRIGGER qvnczrz_不改 BEFORE UPDATE ON qvnczrz WHEN old.哈希 IS NOT NULL BEGIN "
                    "SELECT RAISE(ABORT, '操作日志的条目不能修改'); END; " +
                    unsealed)
                       .c_str(),
                   nullptr, nullptr, &message) != SQLITE_OK)
    error = message ? message : "the log could not be changed";
  // Freed only after its text has been copied into error; a null message is fine here.
  sqlite3_free(message);
  sqlite3_close(raw);
  return error;
}

}  // namespace testsupport

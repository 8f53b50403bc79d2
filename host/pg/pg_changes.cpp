// PgEngine::StoreChanged: the operation log's notifications (the channel its trigger
// functions send on), read without waiting.
#include <libpq-fe.h>

#include "host/log_schema.h"
#include "host/pg/pg_engine.h"

namespace host::detail {

bool PgEngine::StoreChanged() {
  if (!Usable().empty() || ServerInTransaction()) return false;
  const int pid = PQbackendPID(conn_);
  bool changed = false;
  if (pid != listening_pid_) {
    const std::string listen = std::string("LISTEN ") + kLogChannel;
    Result r = Exec(listen.c_str(), true);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return false;
    // A new session heard nothing of what was committed while there was none.
    changed = listening_pid_ != 0;
    listening_pid_ = pid;
  }
  if (PQconsumeInput(conn_) == 0) return changed;
  while (PGnotify* n = PQnotifies(conn_)) {
    if (n->be_pid != pid) changed = true;
    PQfreemem(n);
  }
  return changed;
}

}  // namespace host::detail

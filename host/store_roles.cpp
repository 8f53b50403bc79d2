/*
 * Maps roles to their words and titles through one table, and answers rights questions by the kind
 * of store. Each call checks the open connection afresh: a PostgreSQL store is passed to the
 * detail::Pg functions, anything else is answered here from the open state and the read-only flag.
 */
#include "host/store_roles.h"

#include <pwd.h>
#include <unistd.h>

#include "host/Database.h"
#include "host/connection.h"
#include "host/pg/pg_roles.h"

namespace host {
namespace {

constexpr struct {
  StoreRole role;
  std::string_view word;
  std::string_view title;
} kRoles[] = {{StoreRole::Viewer, "viewer", "查看"},
              {StoreRole::Editor, "editor", "编辑"},
              {StoreRole::Admin, "admin", "管理"}};

bool OnServer(Database& db) {
  // IsOpen must come first: ConnectionOf is then reached only for an open database, and a closed
  // one counts as not on a server.
  return db.IsOpen() &&
         detail::ConnectionOf(db).StoreEngine().Target() == detail::SqlTarget::PostgreSQL;
}

}  // namespace

std::optional<StoreRole> StoreRoleNamed(std::string_view name) {
  for (const auto& r : kRoles)
    if (r.word == name) return r.role;
  return std::nullopt;
}

std::string_view StoreRoleWord(StoreRole role) {
  for (const auto& r : kRoles)
    if (r.role == role) return r.word;
  return {};
}

std::string_view StoreRoleTitle(StoreRole role) {
  for (const auto& r : kRoles)
    if (r.role == role) return r.title;
  return {};
}

StoreRights RightsOf(Database& db, const StoreTables& tables) {
  if (OnServer(db)) return detail::PgRightsOf(db, tables);
  StoreRights r;
  const passwd* pw = ::getpwuid(::geteuid());
  // A user id without a passwd entry gives null, so who stays empty.
  r.who = pw ? pw->pw_name : "";
  // Both rights stand or fall together: a closed or read-only store gives Viewer; grant and server
  // stay false.
  r.accounts = r.settings = db.IsOpen() && !db.IsReadOnly();
  r.role = r.accounts ? StoreRole::Admin : StoreRole::Viewer;
  return r;
}

std::string GrantStoreRole(Database& db, const StoreTables& tables, std::string_view role,
                           StoreRole level) {
  if (!OnServer(db))
    return "SQLite 账套没有角色：谁能读、谁能写，由账套文件的权限决定（" + db.DisplayName() + "）";
  return detail::PgGrantStoreRole(db, tables, role, level);
}

}  // namespace host

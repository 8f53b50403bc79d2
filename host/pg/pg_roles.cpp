/*
 * Works out what the current session may do with the store's tables, and gives another server role
 * the rights of a chosen level. Both directions ask the server itself: the level is derived from
 * table privileges, not from a stored role. A grant first reads the session's own rights, then
 * runs a list of REVOKE and GRANT statements in one transaction, whose form depends on the log's
 * layout. Failures come back as text.
 */
#include "host/pg/pg_roles.h"

#include "host/Database.h"
#include "host/connection.h"
#include "host/log_schema.h"
#include "host/log_session.h"

namespace host::detail {
namespace {

std::string Qualified(const Database& db, const std::string& table) {
  return SqlIdent(db.Server().schema) + "." + SqlIdent(table);
}

// "has_table_privilege(t, 'INSERT') AND … " for every privilege of privileges.
std::string HasAll(const std::string& table, std::initializer_list<const char*> privileges) {
  // One call per privilege, joined by AND: a comma-separated list in a single has_table_privilege
  // call is already true when one of them is held. The table name is quoted twice, as an
  // identifier by Qualified and as a string here, because the server parses the argument as a
  // name.
  std::string all;
  for (const char* p : privileges)
    all += std::string(all.empty() ? "" : " AND ") + "pg_catalog.has_table_privilege(" +
           SqlQuoted(table) + "::pg_catalog.text, '" + p + "'::pg_catalog.text)";
  return all;
}

std::string TableList(const Database& db, const std::vector<std::string>& tables) {
  std::string list;
  for (const std::string& t : tables) list += (list.empty() ? "" : ", ") + Qualified(db, t);
  return list;
}

// The statements that give role exactly the rights of level. An editor seals the entries
// of its commits: it may add seals (sealed: the log's layout has the seal table) or, on a
// log of the older layout, set the hash of an entry.
std::vector<std::string> GrantStatements(const Database& db, const StoreTables& t,
                                         const std::string& role, StoreRole level, bool sealed) {
  std::vector<std::string> every = {t.accounts, t.settings, t.log};
  // A log of the older layout has no seal table, and naming it would make the statements fail.
  if (sealed) every.push_back(kSealTable);
  every.insert(every.end(), t.lookups.begin(), t.lookups.end());
  std::vector<std::string> changeable_settings = {t.settings};
  changeable_settings.insert(changeable_settings.end(), t.lookups.begin(), t.lookups.end());
  const std::string to = " TO " + role + (level == StoreRole::Admin ? " WITH GRANT OPTION" : "");
  const std::string all = TableList(db, every);
  // The order matters: everything is taken away first, so that lowering an Admin to Viewer leaves
  // no write privilege on these tables; the grants then build the level up again.
  std::vector<std::string> out = {
      "REVOKE ALL ON TABLE " + all + " FROM " + role,
      "REVOKE UPDATE (哈希) ON TABLE " + Qualified(db, t.log) + " FROM " + role,
      "GRANT USAGE ON SCHEMA " + SqlIdent(db.Server().schema) + to,
      "GRANT SELECT ON TABLE " + all + to,
  };
  // The levels are cumulative: each return point below adds to what the level before it got.
  if (level == StoreRole::Viewer) return out;
  // No level gets INSERT on the log: its entries are written by trigger functions that run with
  // their owner's rights.
  out.push_back("GRANT INSERT, UPDATE, DELETE ON TABLE " + Qualified(db, t.accounts) + to);
  out.push_back(sealed ? "GRANT INSERT ON TABLE " + Qualified(db, kSealTable) + to
                       : "GRANT UPDATE (哈希) ON TABLE " + Qualified(db, t.log) + to);
  if (level == StoreRole::Admin)
    out.push_back("GRANT INSERT, UPDATE, DELETE ON TABLE " + TableList(db, changeable_settings) +
                  to);
  return out;
}

}  // namespace

StoreRights PgRightsOf(Database& db, const StoreTables& t) {
  StoreRights r;
  r.server = true;
  Engine& engine = ConnectionOf(db).StoreEngine();
  const std::string accounts = Qualified(db, t.accounts), settings = Qualified(db, t.settings);
  const RunResult got = engine.Run("SELECT session_user::pg_catalog.text, " +
                                       HasAll(accounts, {"INSERT", "UPDATE", "DELETE"}) + ", " +
                                       HasAll(settings, {"INSERT", "UPDATE", "DELETE"}) + ", " +
                                       HasAll(accounts, {"SELECT WITH GRANT OPTION"}),
                                   Fetch::FirstRow);
  // The flags below are not filled in on this path, so a caller has to look at error first.
  if (!got.ok || got.rows.empty()) {
    r.error = got.ok ? "the store's rights cannot be read" : got.error;
    return r;
  }
  const auto& row = got.rows[0];
  r.who = row.at(0).ToText();
  // A read-only database counts as no right to change, whatever the server allows. As settings
  // needs accounts too, such a session ends up as Viewer, and so does a role that may change the
  // settings but not the accounts.
  r.accounts = row.at(1).ToNumber() != 0 && !db.IsReadOnly();
  r.settings = r.accounts && row.at(2).ToNumber() != 0;
  r.grant = row.at(3).ToNumber() != 0;
  r.role = r.settings ? StoreRole::Admin : r.accounts ? StoreRole::Editor : StoreRole::Viewer;
  return r;
}

// Returns "" on success, else the error text. The role's existence and the session's right to
// grant are checked before the transaction opens, so these refusals need no rollback.
std::string PgGrantStoreRole(Database& db, const StoreTables& t, std::string_view role,
                             StoreRole level) {
  Engine& engine = ConnectionOf(db).StoreEngine();
  const RunResult known = engine.Run(
      "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = " + SqlQuoted(role) + "::pg_catalog.name",
      Fetch::FirstRow);
  if (!known.ok) return known.error;
  if (known.rows.empty()) return "服务器上没有角色“" + std::string(role) + "”";
  const StoreRights mine = PgRightsOf(db, t);
  if (!mine.error.empty()) return mine.error;
  if (!mine.grant)
    return "角色“" + mine.who + "”不能授予账套的权限（只有账套的所有者或管理员可以）";
  if (!db.BeginTrans()) return db.LastError().Description();
  const bool sealed = LogSession::StoreLayout(engine) == LogLayout::Sealed;
  for (const std::string& sql : GrantStatements(db, t, SqlIdent(role), level, sealed)) {
    db.CreateCommand(sql).Execute();
    // Success is judged by an empty error text. One failed statement undoes them all, the leading
    // REVOKE included, so the role keeps the rights it had.
    if (std::string text = db.LastError().Description(); !text.empty()) {
      db.RollbackTrans();
      return text;
    }
  }
  if (!db.CommitTrans()) {
    // Copied before the rollback, so the text does not depend on what RollbackTrans leaves in
    // LastError.
    const std::string text = db.LastError().Description();
    db.RollbackTrans();
    return text;
  }
  return "";
}

}  // namespace host::detail

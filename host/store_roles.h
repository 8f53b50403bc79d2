// host::StoreRole — who may do what with a store. On PostgreSQL the server's own privileges
// decide (GRANT on the store's tables, nothing of the program's own): a viewer reads; an
// editor also changes accounts (and seals the operation log's entries of its changes); an
// admin also changes the store's settings (code rule, firm) and may grant. On SQLite the
// store file's permissions are the only control: whoever may write the file may do all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Database;

enum class StoreRole { Viewer, Editor, Admin };

// "viewer", "editor" or "admin"; nothing for any other text.
std::optional<StoreRole> StoreRoleNamed(std::string_view name);
// The role's name as the command line and the window say it, and in Chinese (查看/编辑/管理).
std::string_view StoreRoleWord(StoreRole role);
std::string_view StoreRoleTitle(StoreRole role);

// The store's tables as the roles' grants name them.
struct StoreTables {
  std::string accounts;              // the account table
  std::string settings;              // the settings table
  std::vector<std::string> lookups;  // the reference tables the accounts name
  std::string log;                   // the operation log
};

// What the session may do with the open store, as the server (or the file) allows it.
struct StoreRights {
  std::string who;  // the session's role (PostgreSQL) or the system's user (SQLite)
  StoreRole role = StoreRole::Viewer;  // the widest role whose rights the session has
  bool accounts = false;               // may change accounts (and import)
  bool settings = false;               // may change the settings
  bool grant = false;                  // may grant roles
  bool server = false;                 // the store is on a server, where roles are the server's
  std::string error;                   // "" unless the rights could not be read
};
StoreRights RightsOf(Database& db, const StoreTables& tables);

// Gives the server role `role` the rights of `level` on the store's tables, in one
// transaction, replacing those it had (a lower level takes rights away). Refused without a
// statement that changes anything: on SQLite (said so), for a role the server does not know,
// and for a session that may not grant. Answers "" or the message.
std::string GrantStoreRole(Database& db, const StoreTables& tables, std::string_view role,
                           StoreRole level);

}  // namespace host

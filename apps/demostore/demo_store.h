// The demo store: the standard Chinese chart of accounts (first-level accounts of the five
// base categories with common lower-level accounts) under the code rule 4222, with its
// categories, currencies, units, currency-accounting kinds and accounting items; some
// system accounts, one disabled account, and accounts with foreign currency, quantity and
// partner accounting.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {
class Database;
}

namespace demostore {

// The code rule of the demo store, the host parameter (12, 15).
inline constexpr const char* kDemoCodeRule = "4222";

// The statements that create and fill the demo store in an empty database: the schema
// first, then the lookup tables, then the accounts.
std::vector<std::string> DemoStoreStatements();

// The inserts of the demo store's lookup tables (categories, currencies, units,
// currency-accounting kinds, accounting items), for a store whose schema exists.
std::vector<std::string> LookupTableStatements();

// Creates the demo store in an empty database through the database object, in one
// transaction. Returns "" on success, else the store's error text (the transaction is
// rolled back).
std::string CreateDemoStore(host::Database& db);

// Runs the statements of a new store through the database object in one transaction, then
// gives the store its operation log (QVN_J_RWT::CreateStoreLog) in the same transaction, so
// the log starts empty. Returns "" on success, else the store's error text (the transaction
// is rolled back).
std::string RunInOneTransaction(host::Database& db, const std::vector<std::string>& statements);

// Creates the demo store as a new SQLite file at path (which must not exist yet, or be an
// empty database), left in write-ahead-log mode. Returns "" on success, else an error text;
// a file that was not there before is then removed again, with its companion files.
std::string WriteDemoStoreFile(const std::string& path);

}  // namespace demostore

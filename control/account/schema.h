// The store's tables: the account table qvnkjkm, its five lookup tables and the store's
// settings table qvnxtsz; and the upgrade of a store made before the settings table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Database;
}

namespace QVN_J_RWT {

// CREATE statements for an empty store, in the order they must run. Numbers are
// INTEGER, texts TEXT. qvnkjkm has its primary key on 科目ID and a unique index on
// 科目编码; the column compares in byte order (COLLATE BINARY, on every engine), so that
// index serves the literal subtree ranges (CodeBeginsWith) that delete, disable, the
// parent checks and the saves run. A
// second index on the code's length and the code serves the counts of codes longer than a
// prefix (len(科目编码) > n, which the database object runs as length()). A third on the
// category, the code's length and the code serves the search for the highest code of one
// level in a base category (HighestCodeSql): one seek per category, also for first-level
// codes, where the prefix selects nothing. A fourth on the category and the code serves
// the account trees' load (BuildTreeLoadQuery) in its order, so the store sorts nothing.
const std::vector<std::string>& SchemaStatements();

// The CREATE of the settings table qvnxtsz (the last of SchemaStatements): one row per
// setting, 设置项 the key and 设置值 its text; the code rule is the row "编码规则". Plain
// SQL that every engine of the store runs, in a form that does nothing where the table
// exists: a store made before the table existed gets it on its first write.
std::string_view SettingsTableStatement();

// The CREATE of the index that serves the highest code of one level in a base category
// (one of SchemaStatements), in a form that does nothing where the index exists: a store
// made before the index existed gets it on its first write.
std::string_view CategoryCodeIndexStatement();

// The CREATE of the index that serves the account trees' load in its order (one of
// SchemaStatements), in a form that does nothing where the index exists: a store made
// before the index existed gets it on its first write.
std::string_view CategoryOrderIndexStatement();

// The account's row version (the last column of qvnkjkm): random for a new account (the
// store's triggers), advanced by one by every UPDATE of the row (by the triggers where the
// statement does not set it), so an UPDATE or DELETE that holds the version read changes no row
// when another client changed or deleted the account since.
inline constexpr std::string_view kRowVersionColumn = "版本";

// The key of the code rule in the settings table.
inline constexpr std::string_view kCodeRuleSetting = "编码规则";

// The code rule of a store that keeps none: the rule every store made before the settings
// table was made with.
inline constexpr std::string_view kLegacyCodeRule = "4222";

// The first write's upgrade of a store that keeps no code rule (one made before the settings
// table, or before the rule was kept in it) or has no operation log, the same on every path
// that writes: creates the settings table, the two category indexes and the operation log
// (CreateStoreLog) where they are missing, adds the row version (kRowVersionColumn) to an
// account table without it, and stores kLegacyCodeRule where no rule is stored
// (the log records that). Each step does nothing where the store has it
// already, so two clients that both found the store without a rule may both run it.
// REQUIRES: the caller's write transaction is open (it holds the store's write lock, so the
// second client's upgrade sees the first one's). Answers "" and sets *upgraded to whether
// this call stored the rule, or the store's error text (roll the transaction back).
std::string MakeStoreCurrent(host::Database& db, bool* upgraded);

// Whether the account table has the row version (a store made before it has not: it is read
// without versions until its first write adds them). False, with LastError set, when the
// table cannot be read.
bool StoreHasRowVersion(host::Database& db);

// For a write of the control in the caller's open transaction: a store made before the row
// version, or before the operation log's current layout, gets the first write's upgrade
// first (MakeStoreCurrent), so every statement of the write finds the version. Answers "" or the
// store's error text (roll back).
std::string EnsureRowVersion(host::Database& db);

// Whether the store has everything MakeStoreCurrent gives but the rule: the operation log
// (in its current layout, host::OperationLogIsCurrent) and the row version.
bool StoreShapeIsCurrent(host::Database& db);

}  // namespace QVN_J_RWT

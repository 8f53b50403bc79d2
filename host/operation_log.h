// host::OperationLog — the store's operation log (操作日志): one entry for every row that a
// statement inserts, changes or deletes in the tables the log watches, written by triggers
// in the same transaction as the change, whoever makes it.
//
// Who and what: a database object tells the triggers, for each transaction it starts, an
// operation id (new per transaction), the program and its version, the account it works
// under and the clerk's name (OperatorName), and what it is doing (NextOperation: e.g. an
// import and its file). On SQLite the object fills a one-row context table in the store
// after BEGIN and empties it before COMMIT; on PostgreSQL it sets transaction-local settings
// (set_config(…, true)) and the triggers take the time and session_user from the server. A
// change made by another program finds no context: its entries say "程序外" and carry no
// operation id.
//
// Proof: every entry written in a transaction of a database object is sealed at its commit,
// inside the write lock: its hash is SHA-256 over the previous entry's hash and the entry's
// own canonical content (EntryHash), so the entries form one chain in id order. The hashes
// are appended to a seal table of their own (one row per entry, keyed by its id) rather
// than written into the entries. Triggers refuse every change and deletion of an entry or
// a seal (PostgreSQL: and no role but the owner is granted either); VerifyOperationLog finds an
// entry that was changed, removed, moved or written outside a database object's transaction anyway.
// Nothing here trims the log.
//
// Thread safety: as host::Database (one thread at a time per object).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Database;

// The log's table.
inline constexpr std::string_view kOperationLogTable = "qvnczrz";

// A table whose rows the log watches: its name, the columns of a row's key, code and name
// (copied into each entry), the flag column whose change from 1 to 0 is a 停用 and back a
// 启用 ("" for none), and every column whose change an entry of 修改 lists, before → after.
// A change of the code column is a 改编码. version names the row's version column ("" for
// none): every UPDATE that does not set it itself advances it by one, and a row inserted
// with version 0 starts at a random one, on every engine, so a writer can make its UPDATE
// hold the version it read and learn from 0 rows changed that another client changed (or
// deleted, even if a new row took its key) the row since.
struct LoggedTable {
  std::string name;
  std::string object;  // the kind of row, as entries name it ("科目", "设置")
  std::string key;
  std::string code;
  std::string title;  // "" : entries of this table carry no name
  std::string enabled;
  std::vector<std::string> columns;
  std::string version = {};
};

// Creates the log's tables, its triggers and those of each watched table where they are
// missing, and brings a log of an older layout to the current one (see
// OperationLogIsCurrent); a store that has them is left as it is. REQUIRES: the caller's write
// transaction is open (the statements run in it). Answers "" or the store's error text.
std::string CreateOperationLog(Database& db, const std::vector<LoggedTable>& watched);

// True when the store open in db has the log (read at open, and after CreateOperationLog).
bool HasOperationLog(Database& db);

// True when the store's log has the current layout, or an older one (each entry's hash in
// the entry itself, as stores made before the seal table keep it) that this connection may
// not change (on PostgreSQL: a role that does not own the log). False without a log, or
// when CreateOperationLog would bring it to the current layout, keeping every entry and
// hash. Either layout is read, checked and written alike.
bool OperationLogIsCurrent(Database& db);

// One entry as it is stored.
struct LogEntry {
  int64_t id = 0;
  std::string operation_id;  // "" : written outside a database object's transaction
  std::string time;          // ISO 8601 with the offset
  std::string clerk = {};    // the name given with OperatorName, or ""
  std::string account;       // who per the system: "user@host" (SQLite), session_user
  std::string program;       // "kjkm-host 1.4", or "程序外"
  std::string operation;     // what the program said it was doing ("" : a plain change)
  std::string action = {};   // 新增, 修改, 改编码, 删除, 停用, 启用
  std::string object;        // 科目, 设置
  std::string object_id;
  std::string code;
  std::string name;
  std::string change;  // 修改: "列: 前 → 后；…"; 改编码: the old and new code
  std::string file;    // the imported file, or ""
  std::string hash;    // "" until sealed
};

// The text whose SHA-256 an entry's hash is: the previous entry's hash and every field but
// the hash, each behind its name, in a fixed order.
std::string CanonicalEntry(const LogEntry& entry, std::string_view previous_hash);
// Lower-case hex SHA-256 of CanonicalEntry.
std::string EntryHash(const LogEntry& entry, std::string_view previous_hash);

// Which entries a query returns: each given criterion must hold ("" and 0: any).
struct LogFilter {
  std::string clerk = {};        // the clerk's name or the account, exactly
  std::string from = {};         // time ≥ this date or time (YYYY-MM-DD…)
  std::string to = {};           // time < the day after this date (YYYY-MM-DD) or ≤ this time
  std::string code_prefix = {};  // the code begins with this text, literally
  std::string action = {};       // exactly
  std::string text = {};         // appears, literally, in the code, the name or the change
  int64_t after_id = 0;          // the entry's id is greater than this
  std::size_t limit = 0;         // at most this many, newest last; 0: all
};

// The entries that pass the filter, in id order. Answers false with error set when the log
// cannot be read.
bool QueryOperationLog(Database& db, const LogFilter& filter, std::vector<LogEntry>& out,
                       std::string& error);

// What a check of the chain found.
struct LogCheck {
  bool intact = false;
  int64_t entries = 0;    // entries read
  std::string last_hash;  // of the last entry, when intact
  int64_t first_bad = 0;  // id of the first entry that breaks the chain
  std::string problem;    // why it breaks there, in words
  std::string error;      // "" unless the log could not be read
};

// Recomputes the chain over every entry in id order, reading a slice at a time; progress
// (when given) hears the count read so far.
LogCheck VerifyOperationLog(Database& db, const std::function<void(int64_t)>& progress = {});

}  // namespace host

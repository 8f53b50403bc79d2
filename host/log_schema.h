// The statements that give a store its operation log (host/operation_log.h), one set per
// engine (internal to the database object). Both make the log table with the same columns,
// the triggers that refuse changes of its entries, and a trigger set per watched table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/StreamedRow.h"
#include "host/operation_log.h"
#include "platform/Value.h"

namespace host::detail {

// The log's table holds the entries; from the seal table's first version on, each entry's
// hash is a row of the seal table (日志ID, 哈希), appended at the commit, and the log's own
// 哈希 column stays null. A store made before that holds the hashes in the entries
// (LogLayout::Hashed) until its first write's upgrade (CreateOperationLog) moves them.
inline constexpr const char* kSealTable = "qvnczfc";

enum class LogLayout {
  None,    // the store has no log
  Hashed,  // the hashes in the log's own column (a store made before the seal table)
  Sealed,  // the hashes in the seal table
};

// The columns of an entry but its hash, in the order of LogEntry.
inline constexpr const char* kEntryColumns =
    "日志ID, 操作ID, 时间, 操作员, 账号, 程序, 操作, 动作, 对象, 对象ID, 编码, 名称, 内容, 文件";

// "SELECT <kEntryColumns>, <the hash> FROM qvnczrz": every entry with its hash (null when
// unsealed) in the order of LogEntry, for the layout given (not None); a WHERE and ORDER BY
// over the log's columns may follow.
std::string EntrySelect(LogLayout layout);

// PostgreSQL: the channel the log's trigger functions notify on, with each new entry's id.
inline constexpr const char* kLogChannel = "kjkm_log";

// SQLite: the log, its seal table, the one-row context table qvnczhj the triggers read who
// and what from, and the triggers; each statement does nothing where its object exists.
// from: the store's layout before; from Hashed the statements also move the hashes into the
// seal table and replace the triggers of the older layout.
std::vector<std::string> SqliteLogStatements(const std::vector<LoggedTable>& watched,
                                             LogLayout from);

// PostgreSQL: the log, its seal table, its trigger functions (SECURITY DEFINER, search_path
// fixed to schema then pg_catalog) reading the transaction's settings kjkm.*, and the
// triggers; from as for SQLite (from Hashed, the roles that could seal get the seal
// table's rights too).
std::vector<std::string> PgLogStatements(const std::vector<LoggedTable>& watched,
                                         const std::string& schema, LogLayout from);

// Both engines, from the layout Hashed: the statements that copy every sealed entry's hash
// into the seal table and drop the index of the unsealed entries, added to out.
void MoveHashesToSeals(std::vector<std::string>& out);

// The content of an entry of 新增 or 删除 for row (the name of the row: "new", "old", …): "" for a
// table whose rows have a title (their code and name say which), else every column as "列: 值"
// joined by "；".
std::string RowContentExpression(const LoggedTable& table, const std::string& row,
                                 const std::string& as_text);

// The expression of an entry's action for a row changed from old_row to new_row (their
// names): 改编码, 停用, 启用 or 修改.
std::string UpdateActionExpression(const LoggedTable& table, const std::string& distinct,
                                   const std::string& old_row, const std::string& new_row);

}  // namespace host::detail

namespace host::detail {

// A text as an SQL string literal, its single quotes doubled.
std::string SqlQuoted(std::string_view text);
// A name as a quoted identifier, its double quotes doubled: whatever it holds, one name.
std::string SqlIdent(std::string_view name);

// An entry from a row read with EntrySelect, whole or streamed.
LogEntry EntryFromRow(const std::vector<platform::Value>& row);
LogEntry EntryFromCells(const StreamedRow& row);

}  // namespace host::detail

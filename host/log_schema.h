// The statements that give a store its operation log (host/operation_log.h), one set per
// engine (internal to the database object). Both make the log table with the same columns,
// the triggers that refuse changes of its entries, and a trigger set per watched table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/operation_log.h"
#include "platform/Value.h"

namespace host::detail {

// The log's columns in the order of LogEntry and of every query that reads entries.
inline constexpr const char* kLogColumns =
    "日志ID, 操作ID, 时间, 操作员, 账号, 程序, 操作, 动作, 对象, 对象ID, 编码, 名称, 内容, 文件, "
    "哈希";

// PostgreSQL: the channel the log's trigger functions notify on, with each new entry's id.
inline constexpr const char* kLogChannel = "kjkm_log";

// SQLite: the log, the one-row context table qvnczhj the triggers read who and what from,
// and the triggers; each statement does nothing where its object exists.
std::vector<std::string> SqliteLogStatements(const std::vector<LoggedTable>& watched);

// PostgreSQL: the log, its trigger functions (SECURITY DEFINER, search_path fixed to schema
// then pg_catalog) reading the transaction's settings kjkm.*, and the triggers.
std::vector<std::string> PgLogStatements(const std::vector<LoggedTable>& watched,
                                         const std::string& schema);

// The SQL expression, over the trigger's old and new rows, that lists every changed column
// of table as "列: 前 → 后" joined by "；" ("" when none changed). distinct is the engine's
// "differs" operator ("IS NOT" on SQLite, "IS DISTINCT FROM" on PostgreSQL); as_text turns a
// column reference into text ("" : none needed).
std::string ChangedColumnsExpression(const LoggedTable& table, const std::string& distinct,
                                     const std::string& as_text);

// The content of an entry of 新增 or 删除 for row ("new" or "old"): "" for a table whose rows
// have a title (their code and name say which), else every column as "列: 值" joined by "；".
std::string RowContentExpression(const LoggedTable& table, const std::string& row,
                                 const std::string& as_text);

// The expression of an entry's action for a changed row: 改编码, 停用, 启用 or 修改.
std::string UpdateActionExpression(const LoggedTable& table, const std::string& distinct);

}  // namespace host::detail

namespace host::detail {

// A text as an SQL string literal, its single quotes doubled.
std::string SqlQuoted(std::string_view text);
// A name as a quoted identifier, its double quotes doubled: whatever it holds, one name.
std::string SqlIdent(std::string_view name);

// An entry from a row read with kLogColumns.
LogEntry EntryFromRow(const std::vector<platform::Value>& row);

}  // namespace host::detail

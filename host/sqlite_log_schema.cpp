// The operation log on SQLite: plain SQL triggers that read the one-row context table.
#include <algorithm>

#include "host/log_schema.h"

namespace host::detail {
namespace {

// The entry of one row (prefix "new" or "old") with the context's who and what; with no
// context row (another program's change) the left join gives nulls.
std::string EntryInsert(const LoggedTable& t, const std::string& row, const std::string& action,
                        const std::string& change) {
  const std::string title = t.title.empty() ? "''" : row + "." + t.title;
  return "INSERT INTO qvnczrz (操作ID, 时间, 操作员, 账号, 程序, 操作, 动作, 对象, 对象ID, 编码, "
         "名称, 内容, 文件) SELECT c.操作ID, coalesce(c.时间, strftime('%Y-%m-%dT%H:%M:%fZ', "
         "'now')), coalesce(c.操作员, ''), coalesce(c.账号, ''), coalesce(c.程序, '程序外'), "
         "coalesce(c.操作, ''), " +
         action + ", '" + t.object + "', " + row + "." + t.key + ", " + row + "." + t.code + ", " +
         title + ", " + change + ", coalesce(c.文件, '') FROM (SELECT 1) LEFT JOIN qvnczhj c ON 1;";
}

// The "%" of a text as printf's format holds it.
std::string FormatText(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '%' ? std::string("%%") : std::string(1, c);
  return out;
}

// printf over parts: one text built in one buffer, where a chain of || would copy the text
// made so far once per part (SQLite takes at most 127 arguments: a long list nests).
std::string Concatenated(const std::vector<std::string>& parts) {
  constexpr std::size_t kArgs = 100;
  if (parts.size() > kArgs) {
    std::vector<std::string> groups;
    for (std::size_t at = 0; at < parts.size(); at += kArgs)
      groups.push_back(Concatenated(std::vector<std::string>(
          parts.begin() + static_cast<std::ptrdiff_t>(at),
          parts.begin() + static_cast<std::ptrdiff_t>(std::min(parts.size(), at + kArgs)))));
    return Concatenated(groups);
  }
  std::string format, args;
  for (const std::string& p : parts) {
    format += "%s";
    args += ", " + p;
  }
  return "printf('" + format + "'" + args + ")";
}

// Every changed column as "列: 前 → 后" joined by "；" ("" when none changed); a null is
// shown as "" (printf's %s of a null), and so is an unchanged column's CASE (null: no ELSE,
// one expression less to code per column).
std::string ChangedColumns(const LoggedTable& t) {
  std::vector<std::string> parts;
  for (const std::string& c : t.columns)
    parts.push_back("CASE WHEN old." + c + " IS NOT new." + c + " THEN printf(" +
                    SqlQuoted(FormatText("；" + c + ": ") + "%s → %s") + ", old." + c + ", new." +
                    c + ") END");
  return "substr(" + Concatenated(parts) + ", 2)";
}

std::string ColumnList(const LoggedTable& t) {
  std::string list;
  for (const std::string& c : t.columns) list += (list.empty() ? "" : ", ") + c;
  return list;
}

std::string AnyColumnChanged(const LoggedTable& t) {
  std::string any;
  for (const std::string& c : t.columns)
    any += (any.empty() ? "" : " OR ") + ("old." + c + " IS NOT new." + c);
  return any;
}

void TableTriggers(const LoggedTable& t, std::vector<std::string>& out) {
  const std::string head = "CREATE TRIGGER IF NOT EXISTS " + t.name + "_日志_";
  out.push_back(head + "新增 AFTER INSERT ON " + t.name + " BEGIN " +
                EntryInsert(t, "new", "'新增'", RowContentExpression(t, "new", "")) + " END");
  // Only a statement that sets one of the listed columns runs it (SQLite codes it into no
  // other): not the row version's own update below.
  out.push_back(
      head + "修改 AFTER UPDATE OF " + ColumnList(t) + " ON " + t.name + " WHEN " +
      AnyColumnChanged(t) + " BEGIN " +
      EntryInsert(t, "new", UpdateActionExpression(t, "IS NOT", "old", "new"), ChangedColumns(t)) +
      " END");
  out.push_back(head + "删除 AFTER DELETE ON " + t.name + " BEGIN " +
                EntryInsert(t, "old", "'删除'", RowContentExpression(t, "old", "")) + " END");
  // The nested updates change only the version, which no entry lists. A new row starts at a
  // random version, so a row that takes the key of a deleted one never has a version that
  // a client may still hold for the deleted one.
  if (t.version.empty()) return;
  const std::string v = t.version, set = " BEGIN UPDATE " + t.name + " SET " + t.version + " = ";
  const std::string named = "CREATE TRIGGER IF NOT EXISTS " + t.name + "_";
  const std::string row = " WHERE " + t.key + " = new." + t.key + "; END";
  out.push_back(named + "版本 AFTER UPDATE ON " + t.name + " WHEN new." + v + " IS old." + v + set +
                "old." + v + " + 1" + row);
  out.push_back(named + "版本起 AFTER INSERT ON " + t.name + " WHEN new." + v + " = 0" + set +
                "1 + abs(random() % 4503599627370496)" + row);
}

// The triggers that refuse every change and deletion of table's rows (an entry or its seal).
void Guard(const std::string& table, std::vector<std::string>& out) {
  out.push_back("CREATE TRIGGER IF NOT EXISTS " + table + "_不改 BEFORE UPDATE ON " + table +
                " BEGIN SELECT RAISE(ABORT, '操作日志的条目不能修改'); END");
  out.push_back("CREATE TRIGGER IF NOT EXISTS " + table + "_不删 BEFORE DELETE ON " + table +
                " BEGIN SELECT RAISE(ABORT, '操作日志的条目不能删除'); END");
}

// From the older layout: the hashes move to the seal table, and the triggers that let the
// sealing update an entry (and the watched tables' older ones) make way for the new.
void FromHashed(const std::vector<LoggedTable>& watched, std::vector<std::string>& out) {
  MoveHashesToSeals(out);
  out.push_back("DROP TRIGGER IF EXISTS qvnczrz_不改");
  for (const LoggedTable& t : watched)
    for (const char* action : {"新增", "修改", "删除"})
      out.push_back("DROP TRIGGER IF EXISTS " + t.name + "_日志_" + action);
}

}  // namespace

std::vector<std::string> SqliteLogStatements(const std::vector<LoggedTable>& watched,
                                             LogLayout from) {
  // An entry's id is one above the newest one's: as no entry may be deleted, ids only grow
  // (without AUTOINCREMENT, which would update its sequence row for every entry; a store
  // made before keeps it). Where the newest sealed entry was removed behind the triggers'
  // back, the next one takes its id and with it the removed one's seal, which the sealing
  // leaves as it is (the entry is not after the last seal): the check names it.
  std::vector<std::string> out = {
      "CREATE TABLE IF NOT EXISTS qvnczrz (日志ID INTEGER PRIMARY KEY, 操作ID TEXT,"
      " 时间 TEXT NOT NULL, 操作员 TEXT NOT NULL, 账号 TEXT NOT NULL, 程序 TEXT NOT NULL,"
      " 操作 TEXT NOT NULL, 动作 TEXT NOT NULL, 对象 TEXT NOT NULL, 对象ID TEXT, 编码 TEXT,"
      " 名称 TEXT, 内容 TEXT NOT NULL, 文件 TEXT NOT NULL, 哈希 TEXT)",
      "CREATE INDEX IF NOT EXISTS qvnczrz_编码 ON qvnczrz (编码 COLLATE BINARY)",
      "CREATE INDEX IF NOT EXISTS qvnczrz_时间 ON qvnczrz (时间)",
      std::string("CREATE TABLE IF NOT EXISTS ") + kSealTable +
          " (日志ID INTEGER PRIMARY KEY, 哈希 TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS qvnczhj (操作ID TEXT NOT NULL, 时间 TEXT NOT NULL,"
      " 操作员 TEXT NOT NULL, 账号 TEXT NOT NULL, 程序 TEXT NOT NULL, 操作 TEXT NOT NULL,"
      " 文件 TEXT NOT NULL)",
  };
  if (from == LogLayout::Hashed) FromHashed(watched, out);
  Guard("qvnczrz", out);
  Guard(kSealTable, out);
  for (const LoggedTable& t : watched) TableTriggers(t, out);
  return out;
}

}  // namespace host::detail

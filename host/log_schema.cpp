/*
 * Builds pieces of SQL text for the operation log and turns the rows read back into LogEntry
 * values. Nothing here runs a statement; callers put the pieces into triggers and queries.
 * EntrySelect and EntryOf depend on each other: the select's column order is the position order by
 * which EntryOf fills the fields.
 */
#include "host/log_schema.h"

namespace host::detail {
namespace {

std::string Col(const std::string& row, const std::string& column, const std::string& as_text) {
  const std::string ref = row + "." + column;
  return as_text.empty() ? ref : ref + as_text;
}

}  // namespace

// The seal table must exist before these run. Entries without a hash get no seal row.
void MoveHashesToSeals(std::vector<std::string>& out) {
  out.push_back(std::string("INSERT INTO ") + kSealTable +
                " (日志ID, 哈希) SELECT 日志ID, 哈希 FROM qvnczrz WHERE 哈希 IS NOT NULL");
  out.push_back("DROP INDEX IF EXISTS qvnczrz_未封");
}

// For columns a and b holding 1 and null the parts join to "；a: 1；b: ", and substr from 2 drops
// the leading separator. Without coalesce one null would make the whole content null. A table
// without a title needs at least one column.
std::string RowContentExpression(const LoggedTable& table, const std::string& row,
                                 const std::string& as_text) {
  if (!table.title.empty()) return "''";
  std::string parts;
  for (const std::string& c : table.columns) {
    if (!parts.empty()) parts += " || ";
    parts += SqlQuoted("；" + c + ": ") + " || coalesce(" + Col(row, c, as_text) + ", '')";
  }
  return "substr(" + parts + ", 2)";
}

// distinct is put between the old and new value as given; it must compare null as a value, or a
// change from or to null goes unnoticed.
std::string UpdateActionExpression(const LoggedTable& table, const std::string& distinct,
                                   const std::string& old_row, const std::string& new_row) {
  const auto differs = [&](const std::string& c) {
    return old_row + "." + c + " " + distinct + " " + new_row + "." + c;
  };
  // The first match wins: a row whose code and enabled column both change is logged as 改编码.
  std::string e = "CASE WHEN " + differs(table.code) + " THEN '改编码'";
  if (!table.enabled.empty()) {
    const std::string& c = table.enabled;
    e += " WHEN " + differs(c) + " AND " + new_row + "." + c + " = 0 THEN '停用'";
    e += " WHEN " + differs(c) + " AND " + old_row + "." + c + " = 0 THEN '启用'";
  }
  return e + " ELSE '修改' END";
}

std::string EntrySelect(LogLayout layout) {
  // A subquery, not a join, keeps unsealed entries with a null hash and leaves the log's column
  // names unambiguous in a WHERE that follows.
  const std::string hash =
      layout == LogLayout::Sealed
          ? std::string("(SELECT f.哈希 FROM ") + kSealTable + " f WHERE f.日志ID = qvnczrz.日志ID)"
          : "哈希";
  return std::string("SELECT ") + kEntryColumns + ", " + hash + " FROM qvnczrz";
}

std::string SqlQuoted(std::string_view text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'') q += '\'';
    q += c;
  }
  return q + "'";
}

std::string SqlIdent(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

namespace {

// An entry from its id and text(i), the text of the column i of kEntryColumns and the hash.
template <class Text>
LogEntry EntryOf(int64_t id, const Text& text) {
  // Positions 1 to 13 follow kEntryColumns and 14 is the hash; a column added there must be added
  // here too.
  LogEntry e;
  e.id = id;
  e.operation_id = text(1);
  e.time = text(2);
  e.clerk = text(3);
  e.account = text(4);
  e.program = text(5);
  e.operation = text(6);
  e.action = text(7);
  e.object = text(8);
  e.object_id = text(9);
  e.code = text(10);
  e.name = text(11);
  e.change = text(12);
  e.file = text(13);
  e.hash = text(14);
  return e;
}

}  // namespace

LogEntry EntryFromRow(const std::vector<platform::Value>& row) {
  return EntryOf(static_cast<int64_t>(row.at(0).ToNumber()), [&](std::size_t i) {
    return row.at(i).IsNull() ? std::string() : row.at(i).ToText();
  });
}

LogEntry EntryFromCells(const StreamedRow& row) {
  return EntryOf(static_cast<int64_t>(CellValue(row.at(0)).ToNumber()), [&](std::size_t i) {
    const Cell& c = row.at(i);
    // Copied, so the entry owns its text after the streamed row is gone.
    if (c.kind == Cell::Kind::Text) return std::string(c.text);
    return c.kind == Cell::Kind::Null ? std::string() : CellValue(c).ToText();
  });
}

}  // namespace host::detail

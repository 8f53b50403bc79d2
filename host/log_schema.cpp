#include "host/log_schema.h"

namespace host::detail {
namespace {

std::string Col(const std::string& row, const std::string& column, const std::string& as_text) {
  const std::string ref = row + "." + column;
  return as_text.empty() ? ref : ref + as_text;
}

}  // namespace

std::string ChangedColumnsExpression(const LoggedTable& table, const std::string& distinct,
                                     const std::string& as_text) {
  // Each changed column adds "；列: 前 → 后"; the first separator is cut off at the end.
  std::string parts;
  for (const std::string& c : table.columns) {
    if (!parts.empty()) parts += " || ";
    parts += "CASE WHEN old." + c + " " + distinct + " new." + c + " THEN " +
             SqlQuoted("；" + c + ": ") + " || coalesce(" + Col("old", c, as_text) +
             ", '') || ' → ' || coalesce(" + Col("new", c, as_text) + ", '') ELSE '' END";
  }
  return "substr(" + parts + ", 2)";
}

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

std::string UpdateActionExpression(const LoggedTable& table, const std::string& distinct) {
  std::string e =
      "CASE WHEN old." + table.code + " " + distinct + " new." + table.code + " THEN '改编码'";
  if (!table.enabled.empty()) {
    const std::string o = "old." + table.enabled, n = "new." + table.enabled;
    e += " WHEN " + o + " " + distinct + " " + n + " AND " + n + " = 0 THEN '停用'";
    e += " WHEN " + o + " " + distinct + " " + n + " AND " + o + " = 0 THEN '启用'";
  }
  return e + " ELSE '修改' END";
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

LogEntry EntryFromRow(const std::vector<platform::Value>& row) {
  auto text = [&](std::size_t i) {
    return row.at(i).IsNull() ? std::string() : row.at(i).ToText();
  };
  LogEntry e;
  e.id = static_cast<int64_t>(row.at(0).ToNumber());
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

}  // namespace host::detail

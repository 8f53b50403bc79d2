/*
 * Runs each statement through a command made by the database object and reads LastError right
 * after it. The three query helpers do so before they use the result, so a failed query is not
 * mistaken for an empty one. RunStatement does not throw on a store error, so its caller must test
 * the returned text.
 */
#include "control/account/store_query.h"

#include "host/Database.h"

namespace QVN_J_RWT {
namespace {

// Success is recognised by an empty description, so a StoreError raised here has a non-empty text.
void ThrowOnError(host::Database& db) {
  const std::string err = db.LastError().Description();
  if (!err.empty()) throw StoreError(err);
}

}  // namespace

platform::ValueArray QueryRows(host::Database& db, const std::string& sql) {
  host::Recordset rs = db.CreateCommand(sql, host::kCommandText).OpenRecordset();
  ThrowOnError(db);
  return rs.GetRows(-1);
}

std::optional<std::vector<platform::Value>> QueryFirstRow(host::Database& db,
                                                          const std::string& sql) {
  host::Recordset rs = db.CreateCommand(sql, host::kCommandText).OpenRecordset();
  ThrowOnError(db);
  if (rs.IsEOF()) return std::nullopt;
  std::vector<platform::Value> row;
  row.reserve(static_cast<std::size_t>(rs.FieldCount()));
  for (int32_t i = 0; i < rs.FieldCount(); ++i) row.push_back(rs.Fields(i).Value());
  return row;
}

platform::Value QueryScalar(host::Database& db, const std::string& sql) {
  platform::Value v = db.CreateCommand(sql, host::kCommandText).ExecuteScalar();
  ThrowOnError(db);
  // Empty and Null are different values; folding Empty into Null leaves callers one case to test.
  return v.IsEmpty() ? platform::Value::Null() : v;
}

std::string RunStatement(host::Database& db, const std::string& sql) {
  db.CreateCommand(sql, host::kCommandText).Execute();
  return db.LastError().Description();
}

}  // namespace QVN_J_RWT

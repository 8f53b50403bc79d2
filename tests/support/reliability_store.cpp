/*
 * Turns the account store's tables into comparable text and runs the engine's own consistency
 * check. Both entry points first put a HooksOff on the database, so their statements bypass
 * installed hooks, and both work from the table list kTables. Database failures come back as text
 * in the result.
 */
#include "reliability_store.h"

#include <array>
#include <memory>

#include "platform/ValueArray.h"

namespace reliability {
namespace {

constexpr std::array<const char*, 6> kTables = {"qvnkjkm", "qvnbz",     "qvnjldw",
                                                "qvnkmlb", "qvnhsbbzl", "qvnhshm"};

// Quotes keep kinds apart: the text 5 prints as '5' and the number as 5, and the text NULL prints
// as 'NULL' while a null has no quotes.
std::string CellText(const platform::Value& v) {
  if (v.IsNull()) return "NULL";
  if (v.IsText()) return "'" + v.ToText() + "'";
  return v.ToText();
}

// The table's rows, ordered by every column in turn so the order never depends on how the
// store happens to lay rows out.
void DumpTable(host::Database& db, const std::string& table, std::string& out) {
  out += "== " + table + "\n";
  // This first query serves to detect an unreadable table and to learn the column count; three
  // columns give "order by 1, 2, 3" for the second one.
  host::Recordset rs = db.CreateCommand("select * from " + table).OpenRecordset();
  if (!db.LastError().Description().empty()) {
    out += "error: " + db.LastError().Description() + "\n";
    return;
  }
  std::string order;
  for (int32_t i = 0; i < rs.FieldCount(); ++i) order += (i ? ", " : "") + std::to_string(i + 1);
  host::Recordset sorted =
      db.CreateCommand("select * from " + table + " order by " + order).OpenRecordset();
  const platform::ValueArray rows = sorted.GetRows(-1);
  for (int r = 0; r < rows.Rows(); ++r) {
    for (int c = 0; c < rows.Cols(); ++c) out += (c ? "|" : "") + CellText(rows.At(c, r));
    out += "\n";
  }
}

// Takes the hooks off a database for the lifetime of the object.
class HooksOff {
 public:
  // The current hooks are saved in the initialiser list, before the body removes them; the
  // destructor puts the same object back, also when an exception leaves the scope.
  explicit HooksOff(host::Database& db) : db_(db), saved_(db.Hooks()) { db_.Hooks(nullptr); }
  ~HooksOff() { db_.Hooks(saved_); }
  HooksOff(const HooksOff&) = delete;
  HooksOff& operator=(const HooksOff&) = delete;

 private:
  host::Database& db_;
  std::shared_ptr<host::DatabaseHooks> saved_;
};

}  // namespace

std::string DumpStore(host::Database& db) {
  const HooksOff off(db);
  std::string out;
  for (const char* table : kTables) DumpTable(db, table, out);
  return out;
}

std::string IntegrityCheck(host::Database& db, testsupport::Engine engine) {
  const HooksOff off(db);
  if (engine == testsupport::Engine::SQLite) {
    const platform::Value v = db.CreateCommand("PRAGMA integrity_check").ExecuteScalar();
    return db.LastError().Description().empty() ? v.ToText() : db.LastError().Description();
  }
  db.CreateCommand("CREATE EXTENSION IF NOT EXISTS amcheck").Execute();
  if (std::string e = db.LastError().Description(); !e.empty()) return e;
  std::string tables;
  // Builds the quoted list for the in clause: 'qvnkjkm', 'qvnbz' and so on.
  for (const char* t : kTables) tables += std::string(tables.empty() ? "'" : ", '") + t + "'";
  const platform::Value checked =
      db.CreateCommand(
            "select count(*) from (select bt_index_check(c.oid, true) from pg_index i "
            "join pg_class c on c.oid = i.indexrelid join pg_class t on t.oid = i.indrelid "
            "join pg_am a on a.oid = c.relam where a.amname = 'btree' and t.relname in (" +
            tables + ")) x")
          .ExecuteScalar();
  if (std::string e = db.LastError().Description(); !e.empty()) return e;
  // bt_index_check reports damage by raising an error, caught just above. The count only shows
  // that at least one index was checked, so a query matching nothing does not pass as "ok".
  return checked.ToNumber() > 0 ? "ok" : "no index of the account store was found";
}

}  // namespace reliability

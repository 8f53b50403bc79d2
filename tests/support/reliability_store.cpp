#include "reliability_store.h"

#include <array>
#include <memory>

#include "platform/ValueArray.h"

namespace reliability {
namespace {

constexpr std::array<const char*, 6> kTables = {"qvnkjkm", "qvnbz",     "qvnjldw",
                                                "qvnkmlb", "qvnhsbbzl", "qvnhshm"};

std::string CellText(const platform::Value& v) {
  if (v.IsNull()) return "NULL";
  if (v.IsText()) return "'" + v.ToText() + "'";
  return v.ToText();
}

// The table's rows, ordered by every column in turn so the order never depends on how the
// store happens to lay rows out.
void DumpTable(host::Database& db, const std::string& table, std::string& out) {
  out += "== " + table + "\n";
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

std::string IntegrityCheck(host::Database& db) {
  const HooksOff off(db);
  const platform::Value v = db.CreateCommand("PRAGMA integrity_check").ExecuteScalar();
  return db.LastError().Description().empty() ? v.ToText() : db.LastError().Description();
}

}  // namespace reliability

#include "host/log_session.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <random>

#include "host/log_schema.h"

namespace host::detail {
namespace {

// The most seals one statement appends on PostgreSQL (more go in one bulk insert), or sets
// in entries of the older layout.
constexpr std::size_t kSealRows = 500;
// How many entries of a big transaction are read, hashed and sealed at a time, so that the
// sealing's memory stays bounded however many the transaction wrote.
constexpr std::size_t kSealBlock = 20000;

std::string NewOperationId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    const unsigned v = device();
    for (int k = 0; k < 8; ++k) id += kHex[(v >> (4 * k)) & 15];
  }
  return id;
}

// The local time with its offset, to the millisecond: 2027-01-02T19:30:00.123+08:00.
std::string LocalTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  char head[32], zone[8];
  std::strftime(head, sizeof head, "%Y-%m-%dT%H:%M:%S", &local);
  std::strftime(zone, sizeof zone, "%z", &local);
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", static_cast<int>(now.tv_nsec / 1000000 % 1000));
  std::string z = zone;
  if (z.size() == 5) z.insert(3, ":");
  return head + std::string(ms) + z;
}

// The system's account: the user and the host, "user@host".
std::string SystemAccount() {
  std::string user = "?";
  if (const passwd* pw = ::getpwuid(::geteuid())) user = pw->pw_name;
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return user + "@" + host;
}

bool Ok(const RunResult& r, std::string& error) {
  if (!r.ok) error = r.error.empty() ? "the operation log could not be written" : r.error;
  return r.ok;
}

using Seals = std::vector<std::pair<int64_t, std::string>>;

// "(id,'hash'),…" for the seals from … to.
std::string SealValues(const Seals& seals, std::size_t from, std::size_t to) {
  std::string values;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) values += ",";
    values += "(" + std::to_string(seals[i].first) + "," + SqlQuoted(seals[i].second) + ")";
  }
  return values;
}

// The hashes of the entries rows, in order, the first chained on previous.
Seals Chained(const std::vector<platform::ValueArray::Row>& rows, std::string previous) {
  Seals seals;
  seals.reserve(rows.size());
  for (const auto& row : rows) {
    const LogEntry e = EntryFromRow(row);
    previous = EntryHash(e, previous);
    seals.emplace_back(e.id, previous);
  }
  return seals;
}

// The transaction's first kSealRows + 1 entries after the last seal, in id order, each
// with the last seal's hash and id (null: none yet) after its own columns: a text that
// never changes (SQLite keeps it prepared), the operation id as the triggers had it. The
// limit lets PostgreSQL find them through the key.
std::string FirstUnsealed(SqlTarget target) {
  return std::string("WITH 末 AS (SELECT 日志ID, 哈希 FROM ") + kSealTable +
         " ORDER BY 日志ID DESC LIMIT 1) SELECT " + kEntryColumns +
         ", (SELECT 哈希 FROM 末) AS 末哈希, (SELECT 日志ID FROM 末) AS 末ID FROM qvnczrz WHERE "
         "日志ID > coalesce((SELECT 日志ID FROM 末), 0) AND 操作ID = " +
         (target == SqlTarget::SQLite ? "(SELECT 操作ID FROM qvnczhj)"
                                      : "pg_catalog.current_setting('kjkm.op', true)") +
         " ORDER BY 日志ID LIMIT " + std::to_string(kSealRows + 1);
}

// The next kSealBlock of them after the entry of id after, to be streamed; the bound a
// literal, so that PostgreSQL finds them through the key (a bound it learns only while
// running makes it scan the whole log).
std::string Unsealed(int64_t after, const std::string& operation) {
  return std::string("SELECT ") + kEntryColumns + ", NULL FROM qvnczrz WHERE 日志ID > " +
         std::to_string(after) + " AND 操作ID = " + SqlQuoted(operation) +
         " ORDER BY 日志ID LIMIT " + std::to_string(kSealBlock);
}

// Appends the seals in one bulk insert (PostgreSQL: COPY, or one statement when they are
// few). Answers "" or the error.
std::string AppendSeals(Engine& engine, const Seals& seals) {
  std::string error;
  // A few seals on the server: one statement, where a bulk insert takes three round trips.
  if (engine.Target() == SqlTarget::PostgreSQL && seals.size() <= kSealRows) {
    Ok(engine.Run(std::string("INSERT INTO ") + kSealTable + " (日志ID, 哈希) VALUES " +
                      SealValues(seals, 0, seals.size()),
                  Fetch::None),
       error);
    return error;
  }
  std::size_t at = 0;
  const RunResult sealed =
      engine.InsertRows(kSealTable, {"日志ID", "哈希"}, [&](platform::ValueArray::Row& row) {
        if (at == seals.size()) return false;
        row.assign({platform::Value(static_cast<double>(seals[at].first)),
                    platform::Value(seals[at].second)});
        ++at;
        return true;
      });
  Ok(sealed, error);
  return error;
}

LogLayout LayoutOf(bool has_log, bool has_seals) {
  return !has_log ? LogLayout::None : has_seals ? LogLayout::Sealed : LogLayout::Hashed;
}

}  // namespace

const std::string& ProgramName() {
  static const std::string name = "kjkm " KJKM_VERSION;
  return name;
}

LogLayout LogSession::StoreLayout(Engine& engine) {
  const std::string sql =
      engine.Target() == SqlTarget::SQLite
          ? std::string(
                "SELECT count(*) FILTER (WHERE name = 'qvnczhj'), count(*) FILTER (WHERE "
                "name = '") +
                kSealTable + "') FROM sqlite_master WHERE type = 'table'"
          : std::string(
                "SELECT pg_catalog.to_regclass('qvnczrz') IS NOT NULL, "
                "pg_catalog.to_regclass('") +
                kSealTable + "') IS NOT NULL";
  const RunResult r = engine.RunKept(sql, Fetch::FirstRow);
  if (!r.ok || r.rows.empty()) return LogLayout::None;
  return LayoutOf(r.rows[0].at(0).ToNumber() != 0, r.rows[0].at(1).ToNumber() != 0);
}

bool LogSession::Made(const std::string& id) const {
  return !id.empty() && std::find(made_.begin(), made_.end(), id) != made_.end();
}

std::string LogSession::Started(Engine& engine) {
  // Told again inside the same transaction (the log was just made): the same operation.
  const std::string id = op_id_.empty() ? NewOperationId() : op_id_;
  if (op_id_.empty()) {
    made_.push_back(id);
    if (made_.size() > kRememberedOperations) made_.pop_front();
  }
  op_id_.clear();
  std::string error;
  if (engine.Target() == SqlTarget::PostgreSQL) {
    // The settings are the transaction's own; the server adds who and when.
    const RunResult r = engine.Run(
        "SELECT pg_catalog.set_config('kjkm.op', " + SqlQuoted(id) +
            ", true), pg_catalog.set_config('kjkm.clerk', " + SqlQuoted(clerk_) +
            ", true), pg_catalog.set_config('kjkm.program', " + SqlQuoted(ProgramName()) +
            ", true), pg_catalog.set_config('kjkm.operation', " + SqlQuoted(operation_) +
            ", true), pg_catalog.set_config('kjkm.file', " + SqlQuoted(file_) +
            ", true), pg_catalog.to_regclass('qvnczrz') IS NOT NULL, pg_catalog.to_regclass('" +
            kSealTable + "') IS NOT NULL",
        Fetch::FirstRow);
    if (!Ok(r, error)) return error;
    if (r.rows.empty()) return "";
    layout_ = LayoutOf(r.rows[0].at(5).ToNumber() != 0, r.rows[0].at(6).ToNumber() != 0);
    if (layout_ != LogLayout::None) op_id_ = id;
    return "";
  }
  // A store this program may only read gets no change from it to log.
  if (engine.IsReadOnly()) return "";
  layout_ = StoreLayout(engine);
  if (layout_ == LogLayout::None) return "";
  if (!Ok(engine.RunKept("DELETE FROM qvnczhj", Fetch::None), error)) return error;
  bool given = false;
  const RunResult r = engine.InsertRows(
      "qvnczhj", {"操作ID", "时间", "操作员", "账号", "程序", "操作", "文件"},
      [&](platform::ValueArray::Row& row) {
        if (given) return false;
        row.assign({platform::Value(id), platform::Value(LocalTime()), platform::Value(clerk_),
                    platform::Value(SystemAccount()), platform::Value(ProgramName()),
                    platform::Value(operation_), platform::Value(file_)});
        return given = true;
      });
  if (!Ok(r, error)) return error;
  op_id_ = id;
  return "";
}

std::string LogSession::BeforeCommit(Engine& engine) {
  if (op_id_.empty()) return "";
  std::string error;
  if (std::string e = layout_ == LogLayout::Sealed ? Seal(engine) : SealHashed(engine); !e.empty())
    return e;
  if (engine.Target() == SqlTarget::SQLite) {
    const RunResult r = engine.RunKept("DELETE FROM qvnczhj", Fetch::None);
    if (!Ok(r, error)) return error;
  }
  return "";
}

// The transaction's entries are those after the last sealed one that carry its operation
// id (the write lock is held: no other database object writes meanwhile). A few are read at
// once; many are streamed kSealBlock at a time, each block hashed and its seals appended
// before the next is read.
std::string LogSession::Seal(Engine& engine) {
  std::string error;
  const RunResult first = engine.RunKept(FirstUnsealed(engine.Target()), Fetch::AllRows);
  if (!Ok(first, error) || first.rows.empty()) return error;
  const auto& head = first.rows.front();
  std::string chain = head.at(14).IsNull() ? "" : head.at(14).ToText();
  if (first.rows.size() <= kSealRows) return AppendSeals(engine, Chained(first.rows, chain));
  int64_t after = head.at(15).IsNull() ? 0 : static_cast<int64_t>(head.at(15).ToNumber());
  Seals seals;
  do {
    seals.clear();
    error = engine.ReadRows(Unsealed(after, op_id_), [&](const StreamedRow& row) {
      const LogEntry e = EntryFromCells(row);
      chain = EntryHash(e, chain);
      seals.emplace_back(e.id, chain);
    });
    if (error.empty() && !seals.empty()) error = AppendSeals(engine, seals);
    if (!error.empty()) return error;
    if (!seals.empty()) after = seals.back().first;
  } while (seals.size() == kSealBlock);
  return "";
}

// A store of the older layout (not yet given the seal table by its first write's upgrade):
// the unsealed entries of the transaction get their hashes in place, many per statement.
std::string LogSession::SealHashed(Engine& engine) {
  std::string error;
  const RunResult entries =
      engine.Run(EntrySelect(LogLayout::Hashed) +
                     " WHERE 哈希 IS NULL AND 操作ID = " + SqlQuoted(op_id_) + " ORDER BY 日志ID",
                 Fetch::AllRows);
  if (!Ok(entries, error) || entries.rows.empty()) return error;
  const int64_t first = static_cast<int64_t>(entries.rows.front().at(0).ToNumber());
  const RunResult before = engine.Run("SELECT 哈希 FROM qvnczrz WHERE 日志ID < " +
                                          std::to_string(first) + " ORDER BY 日志ID DESC LIMIT 1",
                                      Fetch::FirstRow);
  if (!Ok(before, error)) return error;
  const Seals seals =
      Chained(entries.rows, before.rows.empty() ? "" : before.rows[0].at(0).ToText());
  for (std::size_t at = 0; at < seals.size(); at += kSealRows) {
    const RunResult r =
        engine.Run("UPDATE qvnczrz SET 哈希 = v.column2 FROM (VALUES " +
                       SealValues(seals, at, std::min(seals.size(), at + kSealRows)) +
                       ") AS v WHERE qvnczrz.日志ID = v.column1",
                   Fetch::None);
    if (!Ok(r, error)) return error;
  }
  return "";
}

void LogSession::Ended() {
  op_id_.clear();
  layout_ = LogLayout::None;
  operation_.clear();
  file_.clear();
}

}  // namespace host::detail

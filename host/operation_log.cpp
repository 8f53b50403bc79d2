/*
 * Builds and runs the SQL behind the operation log: creating or upgrading it, querying it by
 * filter, and checking its hash chain. Each public function first gets the engine of an open
 * database, then asks the store which log layout it has; that layout picks the upgrade statements
 * or the SELECT for reading entries. Queries and the chain check share one row reader, so both see
 * entries decoded the same way. Nothing is cached between calls.
 */
#include "host/operation_log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "host/Database.h"
#include "host/connection.h"
#include "host/log_schema.h"
#include "platform/text.h"

namespace host {
namespace {

using detail::ConnectionOf;
using detail::Engine;
using detail::Fetch;
using detail::RunResult;
using detail::SqlQuoted;
using detail::SqlTarget;

// Entries read per statement by the check of the chain.
constexpr int kVerifySlice = 20000;

// Null means error has been set, so callers can return at once and hand the text on.
Engine* OpenEngine(Database& db, std::string& error) {
  detail::Connection& c = ConnectionOf(db);
  if (!c.IsOpen()) {
    error = "the database is not open";
    return nullptr;
  }
  return &c.StoreEngine();
}

// The day after a date written YYYY-MM-DD, in the same form; "" when it is no such date.
std::string DayAfter(const std::string& date) {
  int y = 0;
  unsigned m = 0, d = 0;
  // The length test turns away a date followed by a time, which sscanf alone would accept by
  // reading just its first ten characters.
  if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) return {};
  const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m},
                                        std::chrono::day{d}};
  // Catches dates that parse but do not exist: 2023-02-29 gives "", while 2024-02-29 goes on to
  // give 2024-03-01.
  if (!day.ok()) return {};
  const std::chrono::year_month_day next{std::chrono::sys_days{day} + std::chrono::days{1}};
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(next.year()),
                static_cast<unsigned>(next.month()), static_cast<unsigned>(next.day()));
  return out;
}

// The conditions of a filter; every value enters as a quoted literal.
std::string Where(const LogFilter& f, SqlTarget target) {
  std::vector<std::string> c;
  if (!f.clerk.empty()) {
    const std::string v = SqlQuoted(f.clerk);
    c.push_back("(操作员 = " + v + " OR 账号 = " + v + ")");
  }
  if (!f.from.empty()) c.push_back("时间 >= " + SqlQuoted(f.from));
  if (!f.to.empty()) {
    // Times are compared as text, so a plain date must become an exclusive bound on the next day:
    // to = 2024-12-31 gives 时间 < '2025-01-01' and keeps entries from any hour of the 31st. A value
    // that already holds a time is compared as it stands.
    const std::string next = DayAfter(f.to);
    c.push_back(next.empty() ? "时间 <= " + SqlQuoted(f.to) : "时间 < " + SqlQuoted(next));
  }
  if (!f.code_prefix.empty()) {
    // The range lets the code index find the entries; the comparison of the first
    // characters keeps the prefix literal whatever it holds.
    c.push_back("编码 >= " + SqlQuoted(f.code_prefix));
    // Raising the last byte gives the exclusive end of the range: prefix "10" becomes "11". A last
    // byte of 0x7f or above is not raised, since that could yield invalid UTF-8; the lower bound
    // and the substr test then do the work.
    std::string upper = f.code_prefix;
    if (static_cast<unsigned char>(upper.back()) < 0x7f) {
      ++upper.back();
      c.push_back("编码 < " + SqlQuoted(upper));
    }
    // substr counts characters, not bytes, so the length has to be the character count for
    // prefixes outside ASCII.
    c.push_back("substr(编码, 1, " + std::to_string(platform::CharLength(f.code_prefix)) +
                ") = " + SqlQuoted(f.code_prefix));
  }
  if (!f.action.empty()) c.push_back("动作 = " + SqlQuoted(f.action));
  if (f.after_id > 0) c.push_back("日志ID > " + std::to_string(f.after_id));
  if (!f.text.empty()) {
    // Both functions take the text first and the sought part second, and neither knows wildcards,
    // so % and _ in the filter match only themselves.
    const std::string find = target == SqlTarget::SQLite ? "instr" : "strpos";
    const std::string v = SqlQuoted(f.text);
    c.push_back("(" + find + "(coalesce(编码, ''), " + v + ") > 0 OR " + find +
                "(coalesce(名称, ''), " + v + ") > 0 OR " + find + "(内容, " + v + ") > 0)");
  }
  std::string where;
  for (const std::string& x : c) where += (where.empty() ? " WHERE " : " AND ") + x;
  return where;
}

// Appends to out without clearing it; a failed statement leaves out untouched.
bool Read(Engine& engine, const std::string& sql, std::vector<LogEntry>& out, std::string& error) {
  const RunResult r = engine.Run(sql, Fetch::AllRows);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  for (const auto& row : r.rows) out.push_back(detail::EntryFromRow(row));
  return true;
}

// n is the entry's position in the check, counted from 1; it differs from the id where ids have
// gaps.
std::string Problem(const LogEntry& e, int64_t n, const char* what) {
  return "操作日志第 " + std::to_string(n) + " 条（日志ID " + std::to_string(e.id) + "，" + e.time +
         " " + e.action + " " + platform::ShownText(e.code) + "）" + what;
}

}  // namespace

std::string CreateOperationLog(Database& db, const std::vector<LoggedTable>& watched) {
  std::string error;
  Engine* engine = OpenEngine(db, error);
  if (!engine) return error;
  const detail::LogLayout from = detail::LogSession::StoreLayout(*engine);
  std::vector<std::string> statements;
  if (engine->Target() == SqlTarget::SQLite) {
    statements = detail::SqliteLogStatements(watched, from);
  } else {
    // The store's own schema (the session finds names in pg_catalog first).
    statements = detail::PgLogStatements(watched, db.Server().schema, from);
  }
  // Stops at the first failure; the statements already run stay in the caller's transaction, which
  // has to be rolled back to undo them.
  for (const std::string& sql : statements) {
    const RunResult r = engine->Run(sql, Fetch::None);
    if (!r.ok) return r.error;
  }
  // The transaction began before the log existed: it tells the triggers who it is now.
  return engine->InTransaction() ? ConnectionOf(db).Log().Started(*engine) : "";
}

bool HasOperationLog(Database& db) {
  std::string error;
  Engine* engine = OpenEngine(db, error);
  return engine && detail::LogSession::StoreHasLog(*engine);
}

bool OperationLogIsCurrent(Database& db) {
  std::string error;
  Engine* engine = OpenEngine(db, error);
  if (!engine) return false;
  const detail::LogLayout layout = detail::LogSession::StoreLayout(*engine);
  // Only an older, hashed log on PostgreSQL goes on to the ownership query. Otherwise the layout
  // decides: Sealed is current, while None, or Hashed on SQLite, is not.
  if (layout != detail::LogLayout::Hashed || engine->Target() == SqlTarget::SQLite)
    return layout == detail::LogLayout::Sealed;
  // On the server only the log's owner (or a member of the owning role) may change it.
  const RunResult owner = engine->Run(
      "SELECT pg_catalog.pg_has_role(relowner, 'USAGE') FROM pg_catalog.pg_class WHERE oid = "
      "pg_catalog.to_regclass('qvnczrz')",
      Fetch::FirstRow);
  // A failed query or a missing row counts as having no right to change the log, so the older
  // layout is then reported as current.
  return !owner.ok || owner.rows.empty() || owner.rows[0].at(0).ToNumber() == 0;
}

bool QueryOperationLog(Database& db, const LogFilter& filter, std::vector<LogEntry>& out,
                       std::string& error) {
  Engine* engine = OpenEngine(db, error);
  if (!engine) return false;
  const detail::LogLayout layout = detail::LogSession::StoreLayout(*engine);
  if (layout == detail::LogLayout::None) {
    error = "the store has no operation log";
    return false;
  }
  const std::string select = detail::EntrySelect(layout) + Where(filter, engine->Target());
  if (filter.limit == 0) return Read(*engine, select + " ORDER BY 日志ID", out, error);
  // out may already hold entries from the caller; only those added from here on are reversed. With
  // ids 1 to 10 and a limit of 3, the store returns 10, 9, 8 and the caller gets 8, 9, 10.
  const std::size_t start = out.size();
  if (!Read(*engine, select + " ORDER BY 日志ID DESC LIMIT " + std::to_string(filter.limit), out,
            error))
    return false;
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  return true;
}

LogCheck VerifyOperationLog(Database& db, const std::function<void(int64_t)>& progress) {
  LogCheck check;
  Engine* engine = OpenEngine(db, check.error);
  if (!engine) return check;
  const detail::LogLayout layout = detail::LogSession::StoreLayout(*engine);
  if (layout == detail::LogLayout::None) {
    check.error = "the store has no operation log";
    return check;
  }
  // The first entry is hashed against an empty previous hash. The value lives outside the loop so
  // that the chain runs on across slices.
  std::string previous;
  int64_t last_id = -1;
  for (;;) {
    std::vector<LogEntry> slice;
    if (!Read(*engine,
              detail::EntrySelect(layout) + " WHERE 日志ID > " + std::to_string(last_id) +
                  " ORDER BY 日志ID LIMIT " + std::to_string(kVerifySlice),
              slice, check.error))
      return check;
    for (const LogEntry& e : slice) {
      ++check.entries;
      const char* what = nullptr;
      // An unsealed entry is told apart first, as it has no hash to compare; its operation id then
      // shows whether the change came from outside the program.
      if (e.hash.empty())
        what = e.operation_id.empty() ? "不是由本程序写入的（程序外的修改）" : "没有经本程序封存";
      else if (e.hash != EntryHash(e, previous))
        what = "与哈希链不符：它或它之前的条目被修改、删除或移动过";
      // Stops at the first break, with intact still false and entries counting the bad one.
      if (what) {
        check.first_bad = e.id;
        check.problem = Problem(e, check.entries, what);
        return check;
      }
      previous = e.hash;
    }
    if (progress) progress(check.entries);
    // A short slice is the last one. With exactly 20000 entries a second, empty slice is read and
    // ends the loop here, so back() below never meets an empty vector.
    if (static_cast<int>(slice.size()) < kVerifySlice) break;
    last_id = slice.back().id;
  }
  // An empty log also gets here: it is intact, with 0 entries and an empty last hash.
  check.intact = true;
  check.last_hash = previous;
  return check;
}

}  // namespace host

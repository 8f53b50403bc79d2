// Benchmarks of the operation log on generated SQLite stores of 100 000 accounts, each
// change measured with the log against the same store without the log's triggers, in
// turns (paired.h):
//   the edit form's save of a new sub-account (FileSave with the control's repair of its
//   tree) on the generated store given the log as the first write's upgrade gives it vs. on
//   the same with the log's triggers dropped (its tables and the row versions' triggers
//   stay);
//   disabling a first-level account with its 10 000 sub-accounts through the control
//   (FileUse) and the control's statement alone (one transaction), likewise;
//   the import of the store's CSV export (100 000 rows) into a new empty store vs. the
//   same store with the log's triggers dropped (its tables stay, so no upgrade makes them);
// the disable statement, the edit form's save and the import on PostgreSQL likewise
// (skipped without a server, KJKM_TEST_PG_URI);
// and on a log of 1 000 000 sealed entries (ten transactions of 100 000 changes each, then
// small ones a few milliseconds apart), made once per process: QueryOperationLog with a
// narrow filter (a code prefix, a time range) and VerifyOperationLog of the whole chain,
// each against the raw read of the same rows by a prepared statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/demostore/store_generator.h"
#include "bench/bench_stores.h"
#include "bench/edit_form_save.h"
#include "bench/hosted_control.h"
#include "bench/import_stores.h"
#include "bench/log_triggers.h"
#include "bench/paired.h"
#include "bench/pg_stores.h"
#include "bench/worker_thread.h"
#include "control/account/code_prefix.h"
#include "control/account/schema.h"
#include "host/Database.h"
#include "host/operation_log.h"
#include "platform/MessageBox.h"
#include "platform/ServiceSlot.h"

namespace {

constexpr int64_t kAccounts = 100000;
// The log of the query and check benchmarks: kBulkChanges transactions of kAccounts changes.
constexpr int kBulkChanges = 10;
// Then so many transactions of kSmallChange changes each.
constexpr int kSmallChanges = 20;
constexpr int kSmallChange = 50;

void Exec(host::Database& db, const std::string& sql) {
  db.CreateCommand(sql, 1).Execute();
  if (std::string e = db.LastError().Description(); !e.empty())
    throw std::runtime_error(sql.substr(0, 60) + ": " + e);
}

platform::Value Scalar(host::Database& db, const std::string& sql) {
  const platform::Value v = db.CreateCommand(sql, 1).ExecuteScalar();
  if (std::string e = db.LastError().Description(); !e.empty())
    throw std::runtime_error(sql.substr(0, 60) + ": " + e);
  return v;
}

// The sealed entries, of one action or all ("").
int64_t SealedEntries(host::Database& db, const std::string& action = "") {
  return static_cast<int64_t>(
      Scalar(db, "select count(*) from qvnczrz where 日志ID in (select 日志ID from qvnczfc)" +
                     (action.empty() ? "" : " and 动作='" + action + "'"))
          .ToNumber());
}

// Gives the store open in db its log, as the first write's upgrade does.
void GiveLog(host::Database& db) {
  bool upgraded = false;
  if (!db.BeginTrans() || !QVN_J_RWT::MakeStoreCurrent(db, &upgraded).empty() || !db.CommitTrans())
    throw std::runtime_error("cannot give the bench store its log: " +
                             db.LastError().Description());
}

bool NoServer(benchmark::State& state) {
  if (!bench::PgServer().empty()) return false;
  state.SkipWithError("no PostgreSQL server: KJKM_TEST_PG_URI is not set");
  return true;
}

// The generated store BenchStore(accounts, big_subtree) with its operation log, as the
// first write's upgrade gives it to a store made before the log: a copy, made once.
const std::string& LoggedStore(int64_t accounts = kAccounts,
                               int64_t big_subtree = bench::kProportional) {
  if (big_subtree == bench::kProportional) big_subtree = accounts / 10;
  static std::map<std::pair<int64_t, int64_t>, std::string> made;
  auto [it, fresh] = made.try_emplace({accounts, big_subtree});
  if (fresh) {
    it->second = bench::BenchStore(accounts, big_subtree) + ".logged";
    std::filesystem::copy_file(bench::BenchStore(accounts, big_subtree), it->second);
    host::Database db;
    if (!db.Open(it->second)) throw std::runtime_error(db.LastError().Description());
    GiveLog(db);
  }
  return it->second;
}

// LoggedStore(accounts, big_subtree) with the log's triggers dropped: the same schema (the
// row versions' triggers included), no entries written; a copy, made once.
const std::string& UnloggedStore(int64_t accounts = kAccounts,
                                 int64_t big_subtree = bench::kProportional) {
  if (big_subtree == bench::kProportional) big_subtree = accounts / 10;
  static std::map<std::pair<int64_t, int64_t>, std::string> made;
  auto [it, fresh] = made.try_emplace({accounts, big_subtree});
  if (fresh) {
    it->second = bench::BenchStore(accounts, big_subtree) + ".unlogged";
    std::filesystem::copy_file(LoggedStore(accounts, big_subtree), it->second);
    host::Database db;
    if (!db.Open(it->second)) throw std::runtime_error(db.LastError().Description());
    bench::DropLogTriggers(db);
  }
  return it->second;
}

// ---- The edit form's save ---------------------------------------------------------------

// FileSave of a new sub-account on the store logged (with the log) against the same on
// plain (without it), in turns, each control on a thread of its own.
void PairedSaves(benchmark::State& state, const std::string& logged_store,
                 const std::string& plain_store, bool same_parent = false) {
  bench::WorkerThread logged_thread, plain_thread;
  std::unique_ptr<bench::SaveBench> logged, plain;
  logged_thread.Run(
      [&] { logged = std::make_unique<bench::SaveBench>(logged_store, same_parent); });
  plain_thread.Run([&] { plain = std::make_unique<bench::SaveBench>(plain_store, same_parent); });
  const auto save = [](bench::WorkerThread& t, bench::SaveBench& b) {
    double ms = 0;
    t.Run([&] { ms = b.SaveMs(); });
    return ms;
  };
  bench::RunPaired(
      state, [&] { return save(logged_thread, *logged); },
      [&] { return save(plain_thread, *plain); });
  logged_thread.Run([&] {
    state.counters["entries"] = static_cast<double>(SealedEntries(*logged->host().db));
    logged.reset();
  });
  plain_thread.Run([&] {
    state.counters["tab_rows"] = plain->TabRows();
    plain.reset();
  });
}

// FileSave with the log against the same without it. Arguments: the store's accounts and
// big subtree (the first tab holds a fifth of the accounts; 250 000, 10 000: control_bench's
// FileSave, a tab of 50 000 rows), and whether every save goes under one parent (1) or each
// under another (0).
void BM_LogFileSave(benchmark::State& state) {
  const int64_t accounts = state.range(0), big_subtree = state.range(1);
  PairedSaves(state, LoggedStore(accounts, big_subtree), UnloggedStore(accounts, big_subtree),
              state.range(2) != 0);
}
BENCHMARK(BM_LogFileSave)
    ->ArgNames({"accounts", "subtree", "same_parent"})
    ->Args({kAccounts, kAccounts / 10, 0})
    ->Args({250000, 10000, 0})
    ->Args({kAccounts, kAccounts / 10, 1})
    ->Apply([](auto* b) { bench::PairedRounds(b, 25); });

// ---- Disabling a subtree ----------------------------------------------------------------

// A control on a private copy of a store, on the first 资产类 account with its big subtree
// (10 000 sub-accounts), disabled accounts shown, with a user who answers Yes. Made, used
// and destroyed on one thread.
class DisableBench {
 public:
  explicit DisableBench(const std::string& source)
      : store_(source),
        host_(store_.path()),
        subtree_(QVN_J_RWT::AccountAndSubtree(code_, "4222").Sql()) {}
  // Puts the subtree back in use and the control on the account (not timed).
  void Reset() {
    host_.Exec("update qvnkjkm set 是否使用=1 where " + subtree_);
    host_.ctl.Chk.Value(1);
    host_.Refresh();
    host_.ctl.LocateCode(code_, host_.ctl.VS(0));
  }
  // The control's 停用 of the account, in milliseconds.
  double FileUseMs() {
    const double ms = bench::TimeMs([&] { host_.ctl.FileUse(); });
    CheckDisabled();
    return ms;
  }
  // The statement FileUse runs, alone (a transaction of its own), in milliseconds.
  double StatementMs() {
    const double ms =
        bench::TimeMs([&] { host_.Exec("update qvnkjkm set 是否使用=0 where " + subtree_); });
    CheckDisabled();
    return ms;
  }
  int64_t Accounts() {
    return Scalar(*host_.db, "select count(*) from qvnkjkm where " + subtree_).ToNumber();
  }
  int64_t DisableEntries() { return SealedEntries(*host_.db, "停用"); }

 private:
  void CheckDisabled() {
    if (Scalar(*host_.db, "select count(*) from qvnkjkm where 是否使用=1 and " + subtree_)
            .ToNumber() != 0)
      throw std::runtime_error("the subtree was not disabled");
  }

  const std::string code_ = demostore::BigAccountCode(100, 0);
  bench::StoreCopy store_;
  bench::HostedControl host_;
  bench::AnswerYes yes_;
  platform::ScopedService<platform::MessageBoxBackend> use_yes_{yes_};
  std::string subtree_;
};

// The disable of the subtree with the log against the same without it, in turns; each
// control on a thread of its own, put back before its turn (not timed). Argument 1: the
// control's FileUse; 0: its statement alone.
void BM_LogDisable(benchmark::State& state) {
  const bool control = state.range(0) != 0;
  bench::WorkerThread logged_thread, plain_thread;
  std::unique_ptr<DisableBench> logged, plain;
  logged_thread.Run([&] { logged = std::make_unique<DisableBench>(LoggedStore()); });
  plain_thread.Run([&] { plain = std::make_unique<DisableBench>(UnloggedStore()); });
  const auto disable = [control](bench::WorkerThread& t, DisableBench& b) {
    double ms = 0;
    t.Run([&] {
      b.Reset();
      ms = control ? b.FileUseMs() : b.StatementMs();
    });
    return ms;
  };
  bench::RunPaired(
      state, [&] { return disable(logged_thread, *logged); },
      [&] { return disable(plain_thread, *plain); });
  logged_thread.Run([&] {
    state.counters["accounts"] = static_cast<double>(logged->Accounts());
    state.counters["entries_per_disable"] =
        static_cast<double>(logged->DisableEntries()) / static_cast<double>(state.iterations());
    logged.reset();
  });
  plain_thread.Run([&] { plain.reset(); });
}
BENCHMARK(BM_LogDisable)->ArgName("control")->Arg(1)->Arg(0)->Apply(bench::PairedArgs);

// ---- Import -----------------------------------------------------------------------------

// The import of 100 000 rows into a new store with the log against the same store with the
// log's triggers dropped, in turns, each on a fresh store.
void BM_LogImport(benchmark::State& state) {
  const std::string& csv = bench::ExportedCsv(kAccounts);
  const auto import = [&](bool logged) {
    const std::string path = bench::FreshStore();
    if (!logged) bench::DropLogTriggers(*bench::OpenStore(path));
    const double ms = bench::ImportMs(state, path, csv);
    if (logged)
      state.counters["entries"] = static_cast<double>(SealedEntries(*bench::OpenStore(path)));
    bench::RemoveStore(path);
    return ms;
  };
  bench::RunPaired(
      state, [&] { return import(true); }, [&] { return import(false); });
}
BENCHMARK(BM_LogImport)->Apply([](auto* b) { bench::PairedRounds(b, 5); });

// ---- The same on PostgreSQL --------------------------------------------------------------

// The disable statement of FileUse on the server store of 100 000 accounts with the log
// (given as the first write's upgrade gives it) against the same store with the log's
// triggers dropped, in turns, each run through a database object and put back before its turn (not
// timed).
void BM_LogPgDisable(benchmark::State& state) {
  if (NoServer(state)) return;
  const bench::PgStoreCopy logged_store(kAccounts, kAccounts / 10),
      plain_store(kAccounts, kAccounts / 10);
  host::Database logged, plain;
  if (!logged.Open(logged_store.uri()) || !plain.Open(plain_store.uri()))
    throw std::runtime_error("cannot open the server stores");
  GiveLog(logged);
  GiveLog(plain);
  bench::DropLogTriggers(plain, true);
  const std::string subtree =
      QVN_J_RWT::AccountAndSubtree(demostore::BigAccountCode(100, 0), "4222").Sql();
  const auto disable = [&](host::Database& db) {
    Exec(db, "update qvnkjkm set 是否使用=1 where " + subtree);
    return bench::TimeMs([&] { Exec(db, "update qvnkjkm set 是否使用=0 where " + subtree); });
  };
  bench::RunPaired(
      state, [&] { return disable(logged); }, [&] { return disable(plain); });
  state.counters["entries_per_disable"] =
      static_cast<double>(SealedEntries(logged, "停用")) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogPgDisable)->Apply(bench::PairedArgs);

// The same FileSave on the server store of 100 000 accounts given the log (as the first
// write's upgrade gives it) against the same with the log's triggers dropped.
void BM_LogPgFileSave(benchmark::State& state) {
  if (NoServer(state)) return;
  const bench::PgStoreCopy logged_store(kAccounts, kAccounts / 10),
      plain_store(kAccounts, kAccounts / 10);
  for (const bench::PgStoreCopy* s : {&logged_store, &plain_store}) {
    host::Database db;
    if (!db.Open(s->uri())) throw std::runtime_error("cannot open the server store");
    GiveLog(db);
    if (s == &plain_store) bench::DropLogTriggers(db, true);
  }
  PairedSaves(state, logged_store.uri(), plain_store.uri());
}
BENCHMARK(BM_LogPgFileSave)->Apply([](auto* b) { bench::PairedRounds(b, 25); });

// The import of 100 000 rows into a new server store with the log against the same store
// with the log's triggers dropped, in turns, each on a fresh copy of the empty store.
void BM_LogPgImport(benchmark::State& state) {
  if (NoServer(state)) return;
  const std::string& csv = bench::ExportedCsv(kAccounts);
  const auto import = [&](bool logged) {
    const bench::PgStoreCopy store(bench::PgEmptyStore());
    if (!logged) bench::DropLogTriggers(*bench::OpenStore(store.uri()), true);
    return bench::ImportMs(state, store.uri(), csv);
  };
  bench::RunPaired(
      state, [&] { return import(true); }, [&] { return import(false); });
}
BENCHMARK(BM_LogPgImport)->Apply([](auto* b) { bench::PairedRounds(b, 5); });

// ---- A log of 1 000 000 entries ---------------------------------------------------------

// The store of the query and check benchmarks and what their filters look for.
struct MillionLog {
  std::string path;
  int64_t entries = 0;
  std::string code_prefix;  // a second-level account's code
  std::string from, to;     // the times of two of the small transactions
};

// Changes every account's 助忆词 in kBulkChanges transactions, then kSmallChange accounts' in
// each of kSmallChanges transactions, all through a database object, so every entry is
// sealed; made once.
const MillionLog& Million() {
  static const MillionLog log = [] {
    MillionLog m;
    m.path = LoggedStore() + ".million";
    std::filesystem::copy_file(LoggedStore(), m.path);
    host::Database db;
    if (!db.Open(m.path)) throw std::runtime_error(db.LastError().Description());
    const auto transaction = [&](const std::string& sql) {
      if (!db.BeginTrans()) throw std::runtime_error(db.LastError().Description());
      Exec(db, sql);
      if (!db.CommitTrans()) throw std::runtime_error(db.LastError().Description());
    };
    for (int i = 0; i < kBulkChanges; ++i)
      transaction("update qvnkjkm set 助忆词='第" + std::to_string(i) + "遍'");
    for (int i = 0; i < kSmallChanges; ++i) {
      transaction("update qvnkjkm set 助忆词='小改" + std::to_string(i) +
                  "' where 科目ID in (select 科目ID from qvnkjkm order by 科目ID limit " +
                  std::to_string(kSmallChange) + " offset " + std::to_string(i * 997) + ")");
      const std::string time = Scalar(db, "select max(时间) from qvnczrz").ToText();
      if (i == kSmallChanges / 2) m.from = time;
      if (i == kSmallChanges / 2 + 4) m.to = time;
    }
    m.entries = Scalar(db, "select count(*) from qvnczrz").ToNumber();
    m.code_prefix =
        Scalar(db, "select 科目编码 from qvnkjkm where 级次=2 order by 科目编码 limit 1 offset 500")
            .ToText();
    return m;
  }();
  return log;
}

// Reads every row of sql with every column's text copied out; the rows read.
int64_t RawRead(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  int64_t rows = 0;
  std::vector<std::string> row;
  while (sqlite3_step(st) == SQLITE_ROW) {
    row.clear();
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      row.emplace_back(text ? text : "");
    }
    benchmark::DoNotOptimize(row.data());
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

struct RawStore {
  explicit RawStore(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  }
  ~RawStore() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

// QueryOperationLog with a narrow filter against the raw read of the same entries.
// Argument 0: a code prefix; 1: a time range.
void BM_LogQuery(benchmark::State& state) {
  const MillionLog& m = Million();
  host::LogFilter filter;
  std::string where;
  if (state.range(0) == 0) {
    filter.code_prefix = m.code_prefix;
    std::string upper = m.code_prefix;
    ++upper.back();
    where = "编码 >= '" + m.code_prefix + "' and 编码 < '" + upper + "'";
  } else {
    filter.from = m.from;
    filter.to = m.to;
    where = "时间 >= '" + m.from + "' and 时间 <= '" + m.to + "'";
  }
  host::Database db;
  if (!db.Open(m.path)) throw std::runtime_error(db.LastError().Description());
  RawStore raw(m.path);
  std::size_t found = 0;
  bench::RunPaired(
      state,
      [&] {
        std::vector<host::LogEntry> out;
        std::string error;
        const double ms = bench::TimeMs([&] {
          if (!host::QueryOperationLog(db, filter, out, error)) throw std::runtime_error(error);
        });
        found = out.size();
        return ms;
      },
      [&] {
        return bench::TimeMs(
            [&] { RawRead(raw.db, "select * from qvnczrz where " + where + " order by 日志ID"); });
      });
  state.counters["log_entries"] = static_cast<double>(m.entries);
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_LogQuery)->ArgName("time")->Arg(0)->Arg(1)->Apply([](auto* b) {
  bench::PairedRounds(b, 21);
});

// VerifyOperationLog of the whole log against the raw read of every entry; entries_per_s
// from the median time.
void BM_LogVerify(benchmark::State& state) {
  const MillionLog& m = Million();
  host::Database db;
  if (!db.Open(m.path)) throw std::runtime_error(db.LastError().Description());
  RawStore raw(m.path);
  bench::RunPaired(
      state,
      [&] {
        host::LogCheck check;
        const double ms = bench::TimeMs([&] { check = host::VerifyOperationLog(db); });
        if (!check.intact || check.entries != m.entries)
          throw std::runtime_error("the log is not intact: " + check.problem + check.error);
        return ms;
      },
      [&] {
        return bench::TimeMs([&] { RawRead(raw.db, "select * from qvnczrz order by 日志ID"); });
      });
  state.counters["log_entries"] = static_cast<double>(m.entries);
  state.counters["entries_per_s"] =
      static_cast<double>(m.entries) / (state.counters["figure_ms"] / 1e3);
}
BENCHMARK(BM_LogVerify)->Apply([](auto* b) { bench::PairedRounds(b, 5); });

}  // namespace

BENCHMARK_MAIN();

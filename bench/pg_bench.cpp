// The control on both engines in one run: SQLite (a generated store file) and PostgreSQL
// (the same store copied to the server of KJKM_TEST_PG_URI, see pg_stores.h).
//   - Refresh against the raw read of the same five queries on the same engine (SQLite C
//     API; libpq with every field copied out as text): counter x_raw.
//   - Peak memory of a first Refresh, PostgreSQL's against SQLite's: counter x_sqlite.
//   - The statements and transactions a command sends to the store (FileSave of a new
//     account, an edit and a re-code; FileDelete; FileUse), counted through the database
//     object's hooks: round_trips = statements + 2 per transaction (its begin and commit).
//   - Disable, enable and delete of a first-level account with 10 000 descendants in a
//     store of 50 000.
// Argument "engine": 0 SQLite, 1 PostgreSQL. Without a server the PostgreSQL runs are
// skipped with a message.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/demostore/store_generator.h"
#include "bench/bench_stores.h"
#include "bench/hosted_control.h"
#include "bench/pg_stores.h"
#include "bench/process_memory.h"
#include "bench/raw_load.h"
#include "control/QVN_J_RWT.h"
#include "control/account/load_query.h"
#include "control/account/sql_literal.h"
#include "host/DatabaseHooks.h"
#include "platform/ModalDriver.h"
#include "platform/ServiceSlot.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::HostedControl;

constexpr int64_t kRefreshAccounts = 100000;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The store of the benchmark's engine argument (range(0)): a path or a server address. On
// PostgreSQL without a server, "" and the benchmark is skipped.
std::string StoreFor(benchmark::State& state, int64_t accounts, int64_t big_subtree = 10000) {
  if (state.range(0) == 0) return bench::BenchStore(accounts, big_subtree);
  if (bench::PgServer().empty()) {
    state.SkipWithError("no PostgreSQL server: KJKM_TEST_PG_URI is not set");
    return "";
  }
  return bench::PgBenchStore(accounts, big_subtree);
}

// The five load queries through libpq, every field of every row copied out as text.
int64_t PgLoadAllCategories(PGconn* c) {
  int64_t rows = 0;
  std::string field;
  for (int base = 100; base <= 500; base += 100) {
    PGresult* r = PQexec(c, QVN_J_RWT::BuildLoadQuery(base, false).c_str());
    for (int row = 0; row < PQntuples(r); ++row, ++rows)
      for (int col = 0; col < PQnfields(r); ++col) {
        field.assign(PQgetvalue(r, row, col), PQgetlength(r, row, col));
        benchmark::DoNotOptimize(field.data());
      }
    PQclear(r);
  }
  return rows;
}

// The raw read of a store, on the SQLite file or through libpq.
class RawReader {
 public:
  RawReader(bool pg, const std::string& store) {
    if (pg)
      server_ = bench::PgConnect(store);
    else
      sqlite3_open_v2(store.c_str(), &file_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~RawReader() { sqlite3_close(file_); }
  RawReader(const RawReader&) = delete;
  RawReader& operator=(const RawReader&) = delete;
  // One read of the five queries, in milliseconds.
  double ReadMs() {
    const auto start = Clock::now();
    server_ ? PgLoadAllCategories(server_.get()) : bench::LoadAllCategories(file_);
    return MsSince(start);
  }

 private:
  sqlite3* file_ = nullptr;
  bench::PgConn server_;
};

void EngineArgs(benchmark::internal::Benchmark* b) {
  b->ArgName("engine")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

// The raw libpq read alone, for the table of figures.
void BM_PgRawLoadFiveCategories(benchmark::State& state) {
  if (bench::PgServer().empty()) return state.SkipWithError("no PostgreSQL server");
  bench::PgConn c = bench::PgConnect(bench::PgBenchStore(state.range(0)));
  int64_t rows = 0;
  for (auto _ : state) rows = PgLoadAllCategories(c.get());
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PgRawLoadFiveCategories)->Arg(kRefreshAccounts)->Unit(benchmark::kMillisecond);

// The first Refresh of a new control: the growth of the resident size while it runs.
// SQLite's run comes first; PostgreSQL's reports x_sqlite, its growth over SQLite's.
void BM_RefreshPeakMemory(benchmark::State& state) {
  static double sqlite_mb = 0;
  const std::string store = StoreFor(state, kRefreshAccounts);
  if (store.empty()) return;
  double grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<HostedControl>(store);
    const double before = bench::StatusMegabytes("VmRSS");
    bench::ResetPeakMemory();
    state.ResumeTiming();
    host->Refresh();
    state.PauseTiming();
    grown = bench::StatusMegabytes("VmHWM") - before;
    host.reset();
    state.ResumeTiming();
  }
  state.counters["peak_growth_MB"] = grown;
  if (state.range(0) == 0) sqlite_mb = grown;
  if (state.range(0) == 1 && sqlite_mb > 0) state.counters["x_sqlite"] = grown / sqlite_mb;
}
BENCHMARK(BM_RefreshPeakMemory)->Apply(EngineArgs)->Iterations(1);

// Refresh of the whole control; x_raw = Refresh time / raw read of the same engine, each
// the fastest of the run, the two taken in turns so that a busy machine slows both alike.
void BM_Refresh(benchmark::State& state) {
  const std::string store = StoreFor(state, kRefreshAccounts);
  if (store.empty()) return;
  HostedControl host(store);
  RawReader raw(state.range(0) == 1, store);
  host.Refresh();
  double best_raw = 1e300, best = 1e300;
  for (auto _ : state) {
    state.PauseTiming();
    best_raw = std::min(best_raw, raw.ReadMs());
    state.ResumeTiming();
    const auto start = Clock::now();
    host.Refresh();
    best = std::min(best, MsSince(start));
  }
  state.counters["raw_ms"] = best_raw;
  state.counters["refresh_ms"] = best;
  state.counters["x_raw"] = best / best_raw;
}
BENCHMARK(BM_Refresh)->Apply(EngineArgs)->Iterations(8);

// A private copy of a generated store on one engine for a benchmark that changes it: a
// copy of the file, or a server database made from the server's copy; removed with the
// object (after every connection to it has gone).
class PrivateStore {
 public:
  PrivateStore(bool pg, int64_t accounts, int64_t big_subtree) {
    if (pg) {
      server_ = std::make_unique<bench::PgStoreCopy>(accounts, big_subtree);
      name_ = server_->uri();
      return;
    }
    name_ = bench::BenchStore(accounts, big_subtree) + ".private";
    std::filesystem::copy_file(bench::BenchStore(accounts, big_subtree), name_,
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~PrivateStore() {
    if (!server_) std::filesystem::remove(name_);
  }
  PrivateStore(const PrivateStore&) = delete;
  PrivateStore& operator=(const PrivateStore&) = delete;
  // The path or the server address.
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<bench::PgStoreCopy> server_;
  std::string name_;
};

// Counts what reaches the store while installed.
class Counter : public host::DatabaseHooks {
 public:
  std::string BeforeStatement(std::string_view) override { return ++statements, ""; }
  std::string BeforeCommit() override { return ++transactions, ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }
  int statements = 0, transactions = 0;
};

// Installs a fresh counter on the database for the lifetime of the object.
class Counting {
 public:
  explicit Counting(host::Database& db) : db_(db) { db_.Hooks(counter_); }
  ~Counting() { db_.Hooks(nullptr); }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
  const Counter& counter() const { return *counter_; }

 private:
  host::Database& db_;
  std::shared_ptr<Counter> counter_ = std::make_shared<Counter>();
};

// The user's part of one modal show of the edit form: `fill` types into it, then FileSave
// runs with the store's statements counted, and the form is closed.
class CountedSave : public platform::ModalDriver {
 public:
  CountedSave(host::Database& db, std::function<void(QVN_J_RWT::FmBkmAdd&)> fill)
      : db_(db), fill_(std::move(fill)) {}
  void RunModal(platform::Form& form) override {
    auto& f = static_cast<QVN_J_RWT::FmBkmAdd&>(form);
    fill_(f);
    {
      const Counting counting(db_);
      saved = f.FileSave();
      statements = counting.counter().statements;
      transactions = counting.counter().transactions;
    }
    platform::Unload(f);
  }
  bool saved = false;
  int statements = 0, transactions = 0;

 private:
  host::Database& db_;
  std::function<void(QVN_J_RWT::FmBkmAdd&)> fill_;
};

enum class Cmd { SaveNew, SaveEdit, SaveRecode, Delete, Use };

void Report(benchmark::State& state, bool done, int statements, int transactions) {
  if (!done) return state.SkipWithError("the command failed");
  state.counters["statements"] = statements;
  state.counters["transactions"] = transactions;
  state.counters["round_trips"] = statements + 2 * transactions;
}

// One command on a store of 10 000 accounts, its store traffic counted (one iteration).
template <Cmd cmd>
void BM_RoundTrips(benchmark::State& state) {
  if (state.range(0) == 1 && bench::PgServer().empty())
    return state.SkipWithError("no PostgreSQL server: KJKM_TEST_PG_URI is not set");
  const PrivateStore store(state.range(0) == 1, 10000, 1000);
  HostedControl host(store.name());
  host.Refresh();
  bench::AnswerYes yes;
  platform::ScopedService<platform::MessageBoxBackend> use_yes(yes);
  // A detail account below the second first-level account; its re-code takes the free
  // last segment 99 beside it (these small subtrees have fewer than ten per parent).
  const std::string parent = demostore::BigAccountCode(100, 1);
  const std::string leaf =
      host.db
          ->CreateCommand("select min(科目编码) from qvnkjkm where 科目编码 like " +
                          QVN_J_RWT::SqlText(parent + "_%") + " and 是否明细=1")
          .ExecuteScalar()
          .ToText();
  const std::string recoded = leaf.substr(0, leaf.size() - 2) + "99";
  host.ctl.LocateCode(cmd == Cmd::SaveNew ? parent : leaf, host.ctl.VS(0));
  for (auto _ : state) {
    if constexpr (cmd == Cmd::Delete || cmd == Cmd::Use) {
      const Counting counting(*host.db);
      bool done = true;
      if constexpr (cmd == Cmd::Delete)
        done = host.ctl.FileDelete();
      else
        host.ctl.FileUse();
      Report(state, done, counting.counter().statements, counting.counter().transactions);
    } else {
      CountedSave user(*host.db, [&](QVN_J_RWT::FmBkmAdd& f) {
        f.Txt(1).Text("计数科目");
        if (cmd == Cmd::SaveRecode) f.Txt(0).Text(recoded);
      });
      platform::ScopedService<platform::ModalDriver> use(user);
      if constexpr (cmd == Cmd::SaveNew)
        host.ctl.FileNewNext();
      else
        host.ctl.FileEdit();
      Report(state, user.saved, user.statements, user.transactions);
    }
  }
}
void TripArgs(benchmark::internal::Benchmark* b) {
  EngineArgs(b);
  b->Iterations(1);
}
BENCHMARK(BM_RoundTrips<Cmd::SaveNew>)->Name("BM_RoundTrips_FileSaveNew")->Apply(TripArgs);
BENCHMARK(BM_RoundTrips<Cmd::SaveEdit>)->Name("BM_RoundTrips_FileSaveEdit")->Apply(TripArgs);
BENCHMARK(BM_RoundTrips<Cmd::SaveRecode>)->Name("BM_RoundTrips_FileSaveRecode")->Apply(TripArgs);
BENCHMARK(BM_RoundTrips<Cmd::Delete>)->Name("BM_RoundTrips_FileDelete")->Apply(TripArgs);
BENCHMARK(BM_RoundTrips<Cmd::Use>)->Name("BM_RoundTrips_FileUse")->Apply(TripArgs);

enum class UseOp { Disable, Enable, Delete };

// One command on the first 资产类 account and its 10 000 descendants in a store of 50 000;
// each iteration first puts store and grid back (not timed), with disabled accounts shown.
template <UseOp op>
void BM_BigSubtree(benchmark::State& state) {
  if (state.range(0) == 1 && bench::PgServer().empty())
    return state.SkipWithError("no PostgreSQL server: KJKM_TEST_PG_URI is not set");
  const PrivateStore store(state.range(0) == 1, 50000, 10000);
  {
    HostedControl host(store.name());
    bench::AnswerYes yes;
    platform::ScopedService<platform::MessageBoxBackend> use_yes(yes);
    const std::string code = demostore::BigAccountCode(100, 0);
    const std::string subtree = " where 科目编码 like " + QVN_J_RWT::SqlText(code + "%");
    host.Exec("create table kept as select * from qvnkjkm" + subtree);
    for (auto _ : state) {
      state.PauseTiming();
      host.Exec("delete from qvnkjkm" + subtree);
      host.Exec("insert into qvnkjkm select * from kept");
      host.Exec(std::string("update qvnkjkm set 是否使用=") + (op == UseOp::Enable ? "0" : "1") +
                subtree);
      host.ctl.Chk.Value(1);
      host.Refresh();
      host.ctl.LocateCode(code, host.ctl.VS(0));
      state.ResumeTiming();
      if constexpr (op == UseOp::Delete) {
        if (!host.ctl.FileDelete()) state.SkipWithError("FileDelete failed");
      } else {
        host.ctl.FileUse();
      }
    }
  }
}
void BigArgs(benchmark::internal::Benchmark* b) {
  EngineArgs(b);
  b->Iterations(10);
}
BENCHMARK(BM_BigSubtree<UseOp::Disable>)->Name("BM_Disable_10000_of_50000")->Apply(BigArgs);
BENCHMARK(BM_BigSubtree<UseOp::Enable>)->Name("BM_Enable_10000_of_50000")->Apply(BigArgs);
BENCHMARK(BM_BigSubtree<UseOp::Delete>)->Name("BM_Delete_10000_of_50000")->Apply(BigArgs);

}  // namespace

BENCHMARK_MAIN();

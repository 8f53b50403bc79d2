// Benchmarks of the account list control Kjkm on generated stores of realistic shape:
// Refresh against the raw SQLite load of the same five queries (measured in the same run),
// its peak memory, disabling / enabling / deleting a first-level account with a big
// subtree (disabled accounts shown and hidden), LocateCode in a big grid, and of the edit
// form: saving a new sub-account with the control's repair of its tree, and NextBm. Each
// comes in two sizes ten times apart, so the growth can be read off.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/demostore/store_generator.h"
#include "bench/bench_stores.h"
#include "bench/hosted_control.h"
#include "bench/process_memory.h"
#include "bench/raw_load.h"
#include "control/QVN_J_RWT.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "host/Recordset.h"
#include "host/SystemObject.h"
#include "platform/MessageBox.h"
#include "platform/ModalDriver.h"
#include "platform/ServiceSlot.h"

namespace {

using bench::AnswerYes;
using bench::HostedControl;
using bench::ResetPeakMemory;
using bench::StatusMegabytes;
using Clock = std::chrono::steady_clock;

// A private copy of a generated store, removed with the object.
class StoreCopy {
 public:
  StoreCopy(int64_t accounts, int64_t big_subtree)
      : path_(bench::BenchStore(accounts, big_subtree) + ".copy") {
    std::filesystem::copy_file(bench::BenchStore(accounts, big_subtree), path_,
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~StoreCopy() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The raw load of the same store, best of three, in milliseconds.
double RawLoadMs(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    bench::LoadAllCategories(db);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  sqlite3_close(db);
  return best;
}

// The first Refresh of a new control: the process's peak resident size while it runs.
// Registered first, so that little memory of earlier benchmarks is held at its start.
void BM_RefreshPeakMemory(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<HostedControl>(path);
    const double before = StatusMegabytes("VmRSS");
    ResetPeakMemory();
    state.ResumeTiming();
    host->Refresh();
    state.PauseTiming();
    state.counters["rss_before_MB"] = before;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RefreshPeakMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Refresh of the whole control; counter x_raw = Refresh time / raw load time.
void BM_Refresh(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  HostedControl host(path);
  host.Refresh();
  const double raw_ms = RawLoadMs(path);
  double total_ms = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    host.Refresh();
    total_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  state.counters["raw_ms"] = raw_ms;
  state.counters["x_raw"] = total_ms / static_cast<double>(state.iterations()) / raw_ms;
}
BENCHMARK(BM_Refresh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// StoreOnly runs just the disabling statement of FileUse through the database object: the
// share of the store in the Disable figures.
enum class UseOp { Disable, Enable, Delete, StoreOnly };

// One command on the first 资产类 account and its big subtree; each iteration first puts
// store and grid back (not timed). Arguments: accounts, sub-accounts, disabled shown (1/0).
template <UseOp op>
void BM_BigSubtree(benchmark::State& state) {
  StoreCopy store(state.range(0), state.range(1));
  const bool shown = state.range(2) != 0;
  HostedControl host(store.path());
  AnswerYes yes;
  platform::ScopedService<platform::MessageBoxBackend> use_yes(yes);
  const std::string code = demostore::BigAccountCode(100, 0);
  const std::string subtree = QVN_J_RWT::SqlText(code + "%");
  host.Exec("create table kept as select * from qvnkjkm where 科目编码 like " + subtree);
  for (auto _ : state) {
    state.PauseTiming();
    host.Exec("insert or ignore into qvnkjkm select * from kept");
    host.Exec(std::string("update qvnkjkm set 是否使用=") + (op == UseOp::Enable ? "0" : "1") +
              " where 科目编码 like " + subtree);
    host.ctl.Chk.Value(op == UseOp::Enable || shown ? 1 : 0);
    host.Refresh();
    host.ctl.Chk.Value(shown ? 1 : 0);
    host.ctl.LocateCode(code, host.ctl.VS(0));
    state.ResumeTiming();
    if constexpr (op == UseOp::StoreOnly) {
      host.Exec("update qvnkjkm set 是否使用=0 where 科目编码 like " + subtree);
    } else if constexpr (op == UseOp::Delete) {
      if (!host.ctl.FileDelete()) state.SkipWithError("FileDelete failed");
    } else {
      host.ctl.FileUse();
      state.PauseTiming();
      const platform::Value use =
          host.db
              ->CreateCommand("select 是否使用 from qvnkjkm where 科目编码=" +
                              QVN_J_RWT::SqlText(code))
              .ExecuteScalar();
      if (use.ToInt() != (op == UseOp::Enable ? 1 : 0)) state.SkipWithError("FileUse failed");
      state.ResumeTiming();
    }
  }
}
void BigSubtreeArgs(benchmark::internal::Benchmark* b) {
  for (int shown : {1, 0}) {
    b->Args({5000, 1000, shown});
    b->Args({50000, 10000, shown});
  }
  b->ArgNames({"accounts", "subtree", "shown"})->Iterations(10)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BigSubtree<UseOp::Disable>)->Name("BM_Disable")->Apply(BigSubtreeArgs);
BENCHMARK(BM_BigSubtree<UseOp::Enable>)->Name("BM_Enable")->Apply(BigSubtreeArgs);
BENCHMARK(BM_BigSubtree<UseOp::Delete>)->Name("BM_Delete")->Apply(BigSubtreeArgs);
BENCHMARK(BM_BigSubtree<UseOp::StoreOnly>)->Name("BM_DisableStoreOnly")->Apply(BigSubtreeArgs);

// LocateCode of a second-level account in a collapsed grid of state.range(0) rows
// (first-level accounts with 99 sub-accounts each).
void BM_LocateCode(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  HostedControl host(":memory:");
  platform::VSFlexGrid& grid = host.ctl.VS(0);
  platform::ValueArray accounts(QVN_J_RWT::FieldCount, 0);
  for (int top = 0; top < rows / 100; ++top) {
    const std::string parent = std::to_string(1000 + top);
    for (int child = 0; child < 100; ++child) {
      platform::ValueArray::Row row(QVN_J_RWT::FieldCount);
      const std::string tail = child < 10 ? "0" + std::to_string(child) : std::to_string(child);
      row[QVN_J_RWT::SubjectCode] = child == 0 ? parent : parent + tail;
      row[QVN_J_RWT::SubjectName] = "科目" + parent + tail;
      row[QVN_J_RWT::SubjectLevel] = child == 0 ? 1 : 2;
      row[QVN_J_RWT::IsUse] = 1;
      row[QVN_J_RWT::IsSystemSubject] = 0;
      accounts.AppendRow(std::move(row));
    }
  }
  grid.LoadArray(std::move(accounts));
  host.ctl.BuildOutline(grid, true);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid.Outline(0);
    const int top = (n++ * 7919) % (rows / 100);
    const std::string code = std::to_string(1000 + top) + "57";
    state.ResumeTiming();
    host.ctl.LocateCode(code, grid);
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_LocateCode)->Arg(10000)->Arg(100000)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- The edit form --------------------------------------------------------------------

// The user's part of one modal show of the edit form: name the proposed account, save it
// (timed: FileSave with the control's repair of its tree in EvHasLoad) and close.
class TimedSave : public platform::ModalDriver {
 public:
  void RunModal(platform::Form& form) override {
    auto& f = static_cast<QVN_J_RWT::FmBkmAdd&>(form);
    f.Txt(1).Text("基准科目");
    const auto start = Clock::now();
    saved_ = f.FileSave();
    ms_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    platform::Unload(f);
  }
  // The last save's time; throws when it failed.
  double SavedMs() const {
    if (!saved_) throw std::runtime_error("FileSave failed");
    return ms_;
  }

 private:
  bool saved_ = false;
  double ms_ = 0;
};

// FileSave of a new sub-account through the control (FileNewNext on a first-level
// account), including EvHasLoad's repair of the tab's tree. Argument: accounts per tab.
void BM_FileSaveNewSubAccount(benchmark::State& state) {
  const int64_t per_tab = state.range(0);
  StoreCopy store(per_tab * 5, per_tab / 5);
  HostedControl host(store.path());
  host.Refresh();
  TimedSave user;
  platform::ScopedService<platform::ModalDriver> use(user);
  int n = 1;
  for (auto _ : state) {
    host.ctl.LocateCode(demostore::BigAccountCode(100, n++), host.ctl.VS(0));
    host.ctl.FileNewNext();
    state.SetIterationTime(user.SavedMs() / 1000.0);
  }
  state.counters["tab_rows"] = host.ctl.VS(0).Rows() - 1;
}
BENCHMARK(BM_FileSaveNewSubAccount)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The baseline of NextBm: reading every first-level code of 资产类 with its category
// through the same database object (what a search for the highest first-level code costs
// when it reads the level), best of five, in microseconds.
double LevelReadUs(host::Database& db) {
  const std::string sql =
      "select A.科目编码 from qvnkjkm A inner join qvnkmlb B on A.科目类别ID=B.类别编号"
      " where len(科目编码)=4 and B.基类编号=100";
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    host::Recordset rows = db.CreateCommand(sql).OpenRecordset();
    benchmark::DoNotOptimize(rows.GetRows());
    if (!db.LastError().Description().empty())
      throw std::runtime_error(db.LastError().Description());
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return best;
}

// NextBm on a whole store under one driver: the next sub-account of a first-level account
// (range(1) 1) or the next first-level code beside it (0). Argument 0: accounts in the
// store. Counter x_level_read = NextBm time / LevelReadUs.
void NextBmUnder(benchmark::State& state, const char* driver) {
  HostedControl host(bench::BenchStore(state.range(0)));
  host.db->Settings().Item("driver").Value(driver);
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb("100");
  const bool sub = state.range(1) != 0;
  const std::string parent = demostore::BigAccountCode(100, 1);
  const double level_read_us = LevelReadUs(*host.db);
  std::string code;
  double total_us = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!form.NextBm(parent, "100", code, sub)) throw std::runtime_error("NextBm failed");
    benchmark::DoNotOptimize(code);
    total_us += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  state.counters["level_read_us"] = level_read_us;
  state.counters["x_level_read"] =
      total_us / static_cast<double>(state.iterations()) / level_read_us;
}
void BM_NextBm(benchmark::State& state) { NextBmUnder(state, "sqlserver"); }
void BM_NextBmJet(benchmark::State& state) { NextBmUnder(state, "jet"); }
BENCHMARK(BM_NextBm)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextBmJet)->Args({10000, 0})->Args({100000, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

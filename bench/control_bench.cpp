// Benchmarks of the account list control Kjkm on generated stores of realistic shape:
// Refresh against the raw SQLite load of the same five queries (measured in the same run),
// its peak memory, disabling / enabling / deleting a first-level account with a big
// subtree (disabled accounts shown and hidden), LocateCode in a big grid, and of the edit
// form: saving a new sub-account with the control's repair of its tree, and NextBm. Each
// comes in two sizes ten times apart, so the growth can be read off.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/demostore/store_generator.h"
#include "bench/bench_stores.h"
#include "bench/edit_form_save.h"
#include "bench/hosted_control.h"
#include "bench/paired.h"
#include "bench/process_memory.h"
#include "bench/raw_load.h"
#include "bench/worker_thread.h"
#include "control/QVN_J_RWT.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "host/Recordset.h"
#include "host/SystemObject.h"
#include "platform/MessageBox.h"
#include "platform/ServiceSlot.h"

namespace {

using bench::AnswerYes;
using bench::HostedControl;
using bench::ResetPeakMemory;
using bench::SaveBench;
using bench::StatusMegabytes;
using bench::StoreCopy;

// The first Refresh of a new control: the process's peak resident size while it runs, one
// control per round (figure_MB: the median peak). Registered first, so that little
// memory of earlier benchmarks is held at its start.
void BM_RefreshPeakMemory(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  double before = 0;
  bench::RunRepeated(state, "MB", [&] {
    auto host = std::make_unique<HostedControl>(path);
    before = StatusMegabytes("VmRSS");
    ResetPeakMemory();
    host->Refresh();
    return StatusMegabytes("VmHWM");
  });
  state.counters["rss_before_MB"] = before;
}
BENCHMARK(BM_RefreshPeakMemory)->Arg(100000)->Apply([](auto* b) { bench::PairedRounds(b, 5); });

// Refresh of the whole control against the raw load of the same five queries (every field
// read, its text copied out), in turns.
void BM_Refresh(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  HostedControl host(path);
  host.Refresh();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bench::RunPaired(
      state, [&] { return bench::TimeMs([&] { host.Refresh(); }); },
      [&] { return bench::TimeMs([&] { bench::LoadAllCategories(db); }); });
  sqlite3_close(db);
}
BENCHMARK(BM_Refresh)->Arg(10000)->Arg(100000)->Apply(bench::PairedArgs);

// A Refresh of a control on the store, in milliseconds, after a first one (not timed). A
// control per call: the controls of one thread share the thread's system object, so two
// cannot be kept side by side.
double SecondRefreshMs(const std::string& store, int& rows) {
  HostedControl host(store);
  host.Refresh();
  const double ms = bench::TimeMs([&] { host.Refresh(); });
  rows = host.ctl.VS(0).Rows() - 1;
  return ms;
}

// How Refresh grows with the chart: Refresh of 1 000 000 accounts against Refresh of
// 100 000 of the same shape, in turns (registered by main for --large runs only); counters
// say the rows of the first tab of each.
void BM_RefreshGrowth(benchmark::State& state) {
  const std::string large = bench::BenchStore(1000000), small = bench::BenchStore(100000);
  int large_rows = 0, small_rows = 0;
  bench::RunPaired(
      state, [&] { return SecondRefreshMs(large, large_rows); },
      [&] { return SecondRefreshMs(small, small_rows); });
  state.counters["tab_rows"] = large_rows;
  state.counters["baseline_tab_rows"] = small_rows;
}

// StoreOnly runs just the disabling statement of FileUse through the database object: the
// share of the store in the Disable figures.
enum class UseOp { Disable, Enable, Delete, StoreOnly };

// One command on the first 资产类 account and its big subtree; each iteration first puts
// store and grid back (not timed). Arguments: accounts, sub-accounts, disabled shown (1/0).
template <UseOp op>
void BM_BigSubtree(benchmark::State& state) {
  StoreCopy store(bench::BenchStore(state.range(0), state.range(1)));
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

// FileSave of a new sub-account in a tab of 50 000 rows against the same in a tab of 5 000,
// in turns, each control on a thread of its own.
void BM_FileSaveNewSubAccount(benchmark::State& state) {
  bench::WorkerThread big_thread, small_thread;
  std::unique_ptr<SaveBench> big, small;
  big_thread.Run([&] { big = std::make_unique<SaveBench>(bench::BenchStore(250000, 10000)); });
  small_thread.Run([&] { small = std::make_unique<SaveBench>(bench::BenchStore(25000, 1000)); });
  const auto save = [](bench::WorkerThread& t, SaveBench& b) {
    double ms = 0;
    t.Run([&] { ms = b.SaveMs(); });
    return ms;
  };
  bench::RunPaired(
      state, [&] { return save(big_thread, *big); }, [&] { return save(small_thread, *small); });
  big_thread.Run([&] {
    state.counters["tab_rows"] = big->TabRows();
    big.reset();
  });
  small_thread.Run([&] { small.reset(); });
}
BENCHMARK(BM_FileSaveNewSubAccount)->Apply([](auto* b) { bench::PairedRounds(b, 25); });

// The mean time of 20 calls of NextBm, in milliseconds: the next sub-account of a
// first-level account (sub) or the next first-level code beside it.
double NextBmMs(QVN_J_RWT::FmBkmAdd& form, bool sub) {
  const std::string parent = demostore::BigAccountCode(100, 1);
  std::string code;
  return bench::TimeMs([&] {
           for (int i = 0; i < 20; ++i) {
             if (!form.NextBm(parent, "100", code, sub)) throw std::runtime_error("NextBm failed");
             benchmark::DoNotOptimize(code);
           }
         }) /
         20;
}

// NextBm on a whole store of range(0) accounts under one driver: the next first-level code
// against the next sub-account of a first-level account, in turns.
void NextBmUnder(benchmark::State& state, const char* driver) {
  HostedControl host(bench::BenchStore(state.range(0)));
  host.db->Settings().Item("driver").Value(driver);
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb("100");
  bench::RunPaired(
      state, [&] { return NextBmMs(form, false); }, [&] { return NextBmMs(form, true); });
}
void BM_NextBm(benchmark::State& state) { NextBmUnder(state, "sqlserver"); }
void BM_NextBmJet(benchmark::State& state) { NextBmUnder(state, "jet"); }
BENCHMARK(BM_NextBm)->Arg(10000)->Arg(100000)->Apply(bench::PairedArgs);
BENCHMARK(BM_NextBmJet)->Arg(10000)->Arg(100000)->Apply(bench::PairedArgs);

int main(int argc, char** argv) {
  if (const char* large = std::getenv("KJKM_BENCH_LARGE"); large && std::string(large) == "1")
    benchmark::RegisterBenchmark("BM_RefreshGrowth", BM_RefreshGrowth)->Apply(bench::PairedArgs);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

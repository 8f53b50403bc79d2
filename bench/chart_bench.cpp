// Benchmarks of setting up a chart, on a generated store of 100 000 accounts, each against
// a raw SQLite baseline measured in the same run:
//   import of the store's CSV export into an empty store (reading, every check, one
//   transaction) vs. the raw inserts of the same rows with one prepared statement in one
//   transaction;
//   export to CSV vs. the raw read of the same five queries with the SQLite C API, and vs.
//   the same queries through the database object;
//   the peak resident memory of an import and of an export.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/export_rows.h"
#include "apps/chart/new_store.h"
#include "apps/chart/store_snapshot.h"
#include "bench/bench_stores.h"
#include "bench/process_memory.h"
#include "bench/raw_read.h"
#include "control/account/account_save.h"
#include "host/Database.h"
#include "platform/files.h"

namespace {

constexpr int64_t kAccounts = 100000;

std::shared_ptr<host::Database> OpenStore(const std::string& path) {
  auto db = std::make_shared<host::Database>();
  if (!db->Open(path)) throw std::runtime_error(db->LastError().Description());
  return db;
}

// The CSV export of the generated store, made once.
const std::string& ExportedCsv() {
  static const std::string csv = [] {
    const std::string path = bench::BenchStore(kAccounts) + ".csv";
    if (std::string e = chart::ExportChartCsv(*OpenStore(bench::BenchStore(kAccounts)), path);
        !e.empty())
      throw std::runtime_error(e);
    return platform::ReadWholeFile(path);
  }();
  return csv;
}

// A new empty store (the empty template, rule 4222) at a fresh path.
std::string FreshStore() {
  static int n = 0;
  const std::string path = bench::BenchStore(kAccounts) + ".target" + std::to_string(++n);
  if (std::string e = chart::CreateStoreFromTemplate(path, "empty", "4222"); !e.empty())
    throw std::runtime_error(e);
  return path;
}

void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

void BM_ImportCsv(benchmark::State& state) {
  const std::string& csv = ExportedCsv();
  std::size_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshStore();
    auto db = OpenStore(path);
    state.ResumeTiming();
    const chart::ImportResult r = chart::ImportChartText(db, csv, {});
    if (!r.written) state.SkipWithError(r.error.c_str());
    added = r.added;
    state.PauseTiming();
    db.reset();
    RemoveStore(path);
    state.ResumeTiming();
  }
  state.counters["accounts"] = static_cast<double>(added);
}

// The rows the import writes, as records (checked outside any timing).
std::vector<QVN_J_RWT::AccountRecord> ImportedRecords() {
  std::string error;
  const std::string path = FreshStore();
  std::vector<QVN_J_RWT::AccountRecord> out =
      chart::PlanChartText(ExportedCsv(), chart::LoadSnapshot(*OpenStore(path)), "4222", false,
                           error)
          .inserts;
  RemoveStore(path);
  int32_t id = 0;
  for (auto& r : out) r.科目ID = ++id;
  return out;
}

// Binds the value of one column of a save (a quoted text literal or a plain number).
void Bind(sqlite3_stmt* st, int i, const std::string& sql) {
  if (sql.empty() || sql[0] != '\'') {
    sqlite3_bind_int64(st, i, std::stoll(sql));
    return;
  }
  std::string text;
  for (std::size_t k = 1; k + 1 < sql.size(); ++k) {
    text += sql[k];
    if (sql[k] == '\'') ++k;  // a doubled quote
  }
  sqlite3_bind_text(st, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void InsertRaw(sqlite3* db, const std::vector<QVN_J_RWT::AccountRecord>& rows) {
  std::string names = "科目ID", marks = "?";
  for (const auto& c : QVN_J_RWT::SavedColumns(rows.front())) {
    names.append(",").append(c.column);
    marks += ",?";
  }
  sqlite3_stmt* st = nullptr;
  const std::string sql = "insert into qvnkjkm (" + names + ") values (" + marks + ")";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const auto& r : rows) {
    sqlite3_bind_int64(st, 1, r.科目ID);
    int i = 2;
    for (const auto& c : QVN_J_RWT::SavedColumns(r)) Bind(st, i++, c.sql);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(st);
}

void BM_RawInsertSameRows(benchmark::State& state) {
  const std::vector<QVN_J_RWT::AccountRecord> rows = ImportedRecords();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshStore();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    state.ResumeTiming();
    InsertRaw(db, rows);
    state.PauseTiming();
    sqlite3_close(db);
    RemoveStore(path);
    state.ResumeTiming();
  }
  state.counters["accounts"] = static_cast<double>(rows.size());
}

void BM_ExportCsv(benchmark::State& state) {
  auto db = OpenStore(bench::BenchStore(kAccounts));
  const std::string out = bench::BenchStore(kAccounts) + ".export.csv";
  for (auto _ : state)
    if (std::string e = chart::ExportChartCsv(*db, out); !e.empty()) state.SkipWithError(e.c_str());
  std::filesystem::remove(out);
}

void BM_RawReadSameRows(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(bench::BenchStore(kAccounts).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (int base = 100; base <= 500; base += 100)
      rows += bench::ReadEveryField(db, chart::ExportQuery(base));
  }
  sqlite3_close(db);
  state.counters["accounts"] = static_cast<double>(rows);
}

// The same five queries through the database object, which every reader of the store
// goes through: the part of the export that is the store's.
void BM_HostReadSameRows(benchmark::State& state) {
  auto db = OpenStore(bench::BenchStore(kAccounts));
  int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    chart::ForEachBaseCategory(
        *db, [&](std::string_view, const platform::ValueArray& r) { rows += r.Rows(); });
  }
  state.counters["accounts"] = static_cast<double>(rows);
}

// Peak resident size while one import (or export) runs, its inputs made before.
void BM_ImportPeakMemory(benchmark::State& state) {
  const std::string& csv = ExportedCsv();
  for (auto _ : state) {
    const std::string path = FreshStore();
    auto db = OpenStore(path);
    const double before = bench::StatusMegabytes("VmRSS");
    bench::ResetPeakMemory();
    chart::ImportChartText(db, csv, {});
    state.counters["peak_MB"] = bench::StatusMegabytes("VmHWM");
    state.counters["growth_MB"] = bench::StatusMegabytes("VmHWM") - before;
    db.reset();
    RemoveStore(path);
  }
}

void BM_ExportPeakMemory(benchmark::State& state) {
  auto db = OpenStore(bench::BenchStore(kAccounts));
  const std::string out = bench::BenchStore(kAccounts) + ".peak.xlsx";
  for (auto _ : state) {
    const double before = bench::StatusMegabytes("VmRSS");
    bench::ResetPeakMemory();
    chart::ExportChart(*db, state.range(0) ? out : out + ".csv");
    state.counters["peak_MB"] = bench::StatusMegabytes("VmHWM");
    state.counters["growth_MB"] = bench::StatusMegabytes("VmHWM") - before;
  }
  std::filesystem::remove(out);
  std::filesystem::remove(out + ".csv");
}

// The peak benchmarks come first, while the process holds nothing but their inputs, so
// peak_MB is the whole process's peak during one import or export.
BENCHMARK(BM_ImportPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsertSameRows)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RawReadSameRows)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_HostReadSameRows)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();

// Benchmarks of setting up a chart on generated stores (100 000 accounts; 1 000 000 as well
// with KJKM_BENCH_LARGE=1), each figure against its peer (chart_peers.h) in turns, round by
// round (paired.h):
//   import of the store's CSV export into an empty store (reading, every check, one
//   transaction) vs. the raw inserts of the same rows (SQLite), vs. COPY FROM STDIN of the
//   same rows (PostgreSQL), into the same table and indexes;
//   export to CSV vs. the same queries read, formatted and written by a C loop (SQLite),
//   vs. COPY (same queries) TO STDOUT written to the file (PostgreSQL);
//   import of the store's XLSX export vs. import of its CSV export (the cost of the
//   workbook: inflating and parsing its XML);
//   import of the store's CSV export from its file into a new empty store vs. the sqlite3
//   shell's ".import" (a process of its own, started in the timing) of the same rows, as a
//   CSV file in the table's columns, into another new empty store: the same table, indexes
//   and triggers on both sides, the operation log's triggers on both (the shell's entries
//   left unsealed, the import's sealed at its commit) or dropped on both (the import's own
//   cost); the shell keeps its statement journals in memory, as the store's write
//   transactions do (by default it keeps them in temporary files, written for every row
//   that fires a trigger);
//   the peak resident size of a process of its own (this program started again) that
//   imports or exports one file, with the size of the file beside it.
// Without a PostgreSQL server (KJKM_TEST_PG_URI) its benchmarks are skipped with a message,
// as the shell's are without /usr/bin/sqlite3.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/export_rows.h"
#include "apps/chart/new_store.h"
#include "apps/chart/store_snapshot.h"
#include "bench/bench_stores.h"
#include "bench/chart_peers.h"
#include "bench/child_process.h"
#include "bench/import_stores.h"
#include "bench/log_triggers.h"
#include "bench/paired.h"
#include "bench/pg_stores.h"
#include "bench/process_memory.h"
#include "host/Database.h"
#include "platform/files.h"

namespace {

using bench::ExportedCsv;
using bench::FreshStore;
using bench::ImportMs;
using bench::ImportMsAndRemove;
using bench::OpenStore;
using bench::RemoveStore;

// The rows the import of ExportedCsv(accounts) writes, with their ids (checked once,
// outside any timing).
std::vector<QVN_J_RWT::AccountRecord> ImportedRecords(int64_t accounts) {
  std::string error;
  const std::string path = FreshStore();
  std::vector<QVN_J_RWT::AccountRecord> out =
      chart::PlanChartText(ExportedCsv(accounts), chart::LoadSnapshot(*OpenStore(path)), "4222",
                           false, error)
          .inserts;
  RemoveStore(path);
  int32_t id = 0;
  for (auto& r : out) r.科目ID = ++id;
  return out;
}

// The XLSX export of the generated store of so many accounts, written once; its path.
const std::string& ExportedXlsx(int64_t accounts) {
  static std::map<int64_t, std::string> made;
  auto [it, fresh] = made.try_emplace(accounts, bench::BenchStore(accounts) + ".in.xlsx");
  if (fresh)
    if (std::string e = chart::ExportChart(*OpenStore(bench::BenchStore(accounts)), it->second);
        !e.empty())
      throw std::runtime_error(e);
  return it->second;
}

constexpr const char* kShell = "/usr/bin/sqlite3";

// The rows the import of the CSV file at csv writes, as the sqlite3 shell writes them in CSV
// (every column of qvnkjkm in table order, no header), 版本 0 as the import leaves it to the
// trigger that gives a new row its version, so that it fires for each row on both sides.
// Sets count to the number of rows.
std::string ShellRows(const std::string& csv, std::size_t& count) {
  const std::string path = FreshStore();
  const chart::ImportResult r = chart::ImportChartFile(OpenStore(path), csv, {});
  if (!r.written) throw std::runtime_error(r.error);
  count = r.added;
  const std::string columns =
      bench::RunProgram(kShell, {path, "SELECT count(*) FROM pragma_table_info('qvnkjkm')"});
  if (std::stoul(columns) != bench::AccountColumns().size() + 1)
    throw std::runtime_error("qvnkjkm has other columns than 科目ID, a save's and 版本");
  std::string rows = bench::RunProgram(
      kShell,
      {"-csv", path, "SELECT " + bench::JoinColumns() + ", 0 FROM qvnkjkm ORDER BY 科目ID"});
  RemoveStore(path);
  return rows;
}

// The import of the CSV export of range(0) accounts from its file into a new empty store
// against the sqlite3 shell's .import of the same rows into another; range(1): 1 both
// stores with the operation log's triggers, 0 both without.
void BM_ImportVsShell(benchmark::State& state) {
  if (::access(kShell, X_OK) != 0) {
    state.SkipWithError("no sqlite3 shell at /usr/bin/sqlite3");
    return;
  }
  const bool logged = state.range(1) != 0;
  const std::string base = bench::BenchStore(state.range(0));
  const std::string csv = base + ".shell-in.csv", shell_csv = base + ".shell-rows.csv";
  platform::WriteFileReplacing(csv, ExportedCsv(state.range(0)));
  std::size_t count = 0;
  platform::WriteFileReplacing(shell_csv, ShellRows(csv, count));
  const auto target = [&] {
    const std::string path = FreshStore();
    if (!logged) bench::DropLogTriggers(*OpenStore(path));
    return path;
  };
  bench::RunPaired(
      state, [&] { return ImportMsAndRemove(state, target(), csv, true); },
      [&] {
        const std::string path = target();
        const double ms = bench::TimeMs([&] {
          bench::RunProgram(kShell, {path, "PRAGMA temp_store = MEMORY", ".mode csv",
                                     ".import " + shell_csv + " qvnkjkm"});
        });
        const std::string stored =
            bench::RunProgram(kShell, {path, "SELECT count(*) FROM qvnkjkm"});
        if (std::stoul(stored) != count) state.SkipWithError("the shell's .import left other rows");
        RemoveStore(path);
        return ms;
      });
  state.counters["accounts"] = static_cast<double>(count);
  std::filesystem::remove(csv);
  std::filesystem::remove(shell_csv);
}

bool NoServer(benchmark::State& state) {
  if (!bench::PgServer().empty()) return false;
  state.SkipWithError("no PostgreSQL server: KJKM_TEST_PG_URI is not set");
  return true;
}

void BM_Import(benchmark::State& state) {
  const int64_t accounts = state.range(0);
  const std::string& csv = ExportedCsv(accounts);
  const auto rows = bench::RecordRows(ImportedRecords(accounts));
  bench::RunPaired(
      state, [&] { return ImportMsAndRemove(state, FreshStore(), csv); },
      [&] {
        const std::string path = FreshStore();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const double ms = bench::TimeMs([&] { bench::RawInsert(db, rows); });
        sqlite3_close(db);
        RemoveStore(path);
        return ms;
      });
  state.counters["accounts"] = static_cast<double>(rows.size());
}

void BM_ImportXlsx(benchmark::State& state) {
  const int64_t accounts = state.range(0);
  const std::string& xlsx = ExportedXlsx(accounts);
  const std::string& csv = ExportedCsv(accounts);
  bench::RunPaired(
      state, [&] { return ImportMsAndRemove(state, FreshStore(), xlsx, true); },
      [&] { return ImportMsAndRemove(state, FreshStore(), csv); });
  state.counters["xlsx_MB"] = static_cast<double>(std::filesystem::file_size(xlsx)) / 1e6;
}

void BM_PgImport(benchmark::State& state) {
  if (NoServer(state)) return;
  const int64_t accounts = state.range(0);
  const std::string& csv = ExportedCsv(accounts);
  const std::string lines = bench::CopyLines(ImportedRecords(accounts));
  bench::RunPaired(
      state,
      [&] {
        const bench::PgStoreCopy store(bench::PgEmptyStore());
        return ImportMs(state, store.uri(), csv);
      },
      [&] {
        const bench::PgStoreCopy store(bench::PgEmptyStore());
        const bench::PgConn c = bench::PgConnect(store.uri());
        return bench::TimeMs([&] { bench::CopyIn(c.get(), lines); });
      });
}

double ExportMs(benchmark::State& state, host::Database& db, const std::string& path) {
  std::string e;
  const double ms = bench::TimeMs([&] { e = chart::ExportChartCsv(db, path); });
  if (!e.empty()) state.SkipWithError(e.c_str());
  return ms;
}

void BM_Export(benchmark::State& state) {
  const std::string store = bench::BenchStore(state.range(0));
  auto db = OpenStore(store);
  sqlite3* raw = nullptr;
  sqlite3_open_v2(store.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::string out = store + ".export.csv", peer = store + ".peer.csv";
  bench::RunPaired(
      state, [&] { return ExportMs(state, *db, out); },
      [&] { return bench::TimeMs([&] { bench::RawExport(raw, peer); }); });
  sqlite3_close(raw);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  state.counters["peer_MB"] = static_cast<double>(std::filesystem::file_size(peer)) / 1e6;
  std::filesystem::remove(out);
  std::filesystem::remove(peer);
}

void BM_PgExport(benchmark::State& state) {
  if (NoServer(state)) return;
  const std::string store = bench::PgBenchStore(state.range(0));
  auto db = OpenStore(store);
  const bench::PgConn raw = bench::PgConnect(store);
  const std::string base = bench::BenchStore(state.range(0));
  const std::string out = base + ".pg-export.csv", peer = base + ".pg-peer.csv";
  bench::RunPaired(
      state, [&] { return ExportMs(state, *db, out); },
      [&] { return bench::TimeMs([&] { bench::CopyExport(raw.get(), peer); }); });
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  state.counters["peer_MB"] = static_cast<double>(std::filesystem::file_size(peer)) / 1e6;
  std::filesystem::remove(out);
  std::filesystem::remove(peer);
}

constexpr const char* kImportChild = "--import-child";
constexpr const char* kExportChild = "--export-child";

// The child's part: one import of the file at csv into a new store at target, or one export
// of the store at target to the file at csv; prints the process's peak resident size in MB.
int RunChild(const std::string& what, const std::string& target, const std::string& csv) {
  if (what == kImportChild) {
    if (std::string e = chart::CreateStoreFromTemplate(target, "empty", "4222"); !e.empty())
      throw std::runtime_error(e);
    const chart::ImportResult r = chart::ImportChartFile(OpenStore(target), csv, {});
    if (!r.written) throw std::runtime_error(r.error);
  } else if (std::string e = chart::ExportChart(*OpenStore(target), csv); !e.empty()) {
    throw std::runtime_error(e);
  }
  std::printf("%.3f\n", bench::StatusMegabytes("VmHWM"));
  return 0;
}

// The peak resident size of a process of its own that imports the export of the store of
// range(0) accounts (range(1): 0 CSV, 1 XLSX) into a new store, one process per round;
// beside it the file's size.
void BM_ImportPeakMemory(benchmark::State& state) {
  const std::string csv =
      bench::BenchStore(state.range(0)) + (state.range(1) ? ".peak-in.xlsx" : ".peak-in.csv");
  if (state.range(1))
    std::filesystem::copy_file(ExportedXlsx(state.range(0)), csv,
                               std::filesystem::copy_options::overwrite_existing);
  else
    platform::WriteFileReplacing(csv, ExportedCsv(state.range(0)));
  int n = 0;
  bench::RunRepeated(state, "MB", [&] {
    const std::string target = csv + ".db" + std::to_string(++n);
    const double mb = std::stod(bench::RunSelf({kImportChild, target, csv}));
    RemoveStore(target);
    return mb;
  });
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(csv)) / 1e6;
  std::filesystem::remove(csv);
}

// The peak resident size of a process of its own that exports the store of range(0)
// accounts (range(1): 0 CSV, 1 XLSX), one process per round; beside it the file's size.
void BM_ExportPeakMemory(benchmark::State& state) {
  const std::string store = bench::BenchStore(state.range(0));
  const std::string out = store + (state.range(1) ? ".peak.xlsx" : ".peak.csv");
  bench::RunRepeated(state, "MB", [&] {
    return std::stod(bench::RunSelf({kExportChild, store, out}));
  });
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  std::filesystem::remove(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::string(argv[1]) == kImportChild || std::string(argv[1]) == kExportChild))
    return RunChild(argv[1], argv[2], argv[3]);
  std::vector<int64_t> sizes = {100000};
  if (const char* large = std::getenv("KJKM_BENCH_LARGE"); large && std::string(large) == "1")
    sizes.push_back(1000000);
  for (int64_t n : sizes) {
    for (int xlsx : {0, 1}) {
      benchmark::RegisterBenchmark("BM_ImportPeakMemory", BM_ImportPeakMemory)
          ->Args({n, xlsx})
          ->Apply([](auto* b) { bench::PairedRounds(b, 5); });
      benchmark::RegisterBenchmark("BM_ExportPeakMemory", BM_ExportPeakMemory)
          ->Args({n, xlsx})
          ->Apply([](auto* b) { bench::PairedRounds(b, 5); });
    }
    benchmark::RegisterBenchmark("BM_Import", BM_Import)->Arg(n)->Apply(bench::PairedArgs);
    auto* shell = benchmark::RegisterBenchmark("BM_ImportVsShell", BM_ImportVsShell)
                      ->ArgsProduct({{n}, {1, 0}})
                      ->ArgNames({"accounts", "log"})
                      ->Apply(bench::PairedArgs);
    if (n > 100000) shell->Iterations(5);  // rounds of half a minute
    benchmark::RegisterBenchmark("BM_ImportXlsx", BM_ImportXlsx)->Arg(n)->Apply(bench::PairedArgs);
    benchmark::RegisterBenchmark("BM_PgImport", BM_PgImport)->Arg(n)->Apply(bench::PairedArgs);
    benchmark::RegisterBenchmark("BM_Export", BM_Export)->Arg(n)->Apply(bench::PairedArgs);
    benchmark::RegisterBenchmark("BM_PgExport", BM_PgExport)->Arg(n)->Apply(bench::PairedArgs);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Changing the code rule of a generated store of 100 000 accounts with its operation log
// (4222 → 4322, every code below the first level re-coded, each with its log entry) against
// its baseline in the same process: the raw UPDATE of the same new codes on the same store,
// one prepared statement per account in one transaction (deepest level first, so no code
// meets one not yet moved; the log's triggers write their entries there too). The two alternate on fresh copies of the store,
// each pair giving one ratio; the counters are the median time of each, the median and the
// range of the ratios, and the peak resident memory the change added.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/chart/rule_change.h"
#include "control/account/schema.h"
#include "bench/bench_stores.h"
#include "bench/process_memory.h"
#include "host/Database.h"

namespace {

constexpr int64_t kAccounts = 100000;
constexpr int kPairs = 5;

// The bench store with its operation log (a store made now has one), made once.
const std::string& LoggedStore() {
  static const std::string path = [] {
    const std::string p = bench::BenchStore(kAccounts);
    host::Database db;
    bool upgraded = false;
    if (!db.Open(p) || !db.BeginTrans() || !QVN_J_RWT::MakeStoreCurrent(db, &upgraded).empty() ||
        !db.CommitTrans())
      throw std::runtime_error("cannot give the bench store its log: " +
                               db.LastError().Description());
    return p;
  }();
  return path;
}

std::string FreshCopy() {
  const std::string source = LoggedStore();
  const std::string copy = source + ".rule";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
  std::filesystem::copy_file(source, copy);
  return copy;
}

// id → new code of every account whose code changes, deepest first.
std::vector<std::pair<int64_t, std::string>> NewCodes(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select 科目ID, 科目编码 from qvnkjkm order by length(科目编码) desc", -1,
                     &st, nullptr);
  std::vector<std::pair<int64_t, std::string>> out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    const auto to = chart::RecodeAccountCode(code, "4222", "4322");
    if (!to) throw std::runtime_error("the bench store holds a code off its rule: " + code);
    if (*to != code) out.emplace_back(sqlite3_column_int64(st, 0), *to);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double TimeChange(double& peak_mb) {
  const std::string path = FreshCopy();
  host::Database db;
  if (!db.Open(path)) throw std::runtime_error(db.LastError().Description());
  bench::ResetPeakMemory();
  const double before = bench::StatusMegabytes("VmRSS");
  const auto t = std::chrono::steady_clock::now();
  const chart::RuleChangeResult r = chart::ChangeCodeRule(db, "4322");
  const double s = Seconds(t);
  if (!r.error.empty()) throw std::runtime_error(r.error);
  peak_mb = std::max(peak_mb, bench::StatusMegabytes("VmHWM") - before);
  return s;
}

double TimeRawUpdate(const std::vector<std::pair<int64_t, std::string>>& codes) {
  const std::string path = FreshCopy();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const auto t = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "update qvnkjkm set 科目编码=? where 科目ID=?", -1, &st, nullptr);
  for (const auto& [id, code] : codes) {
    sqlite3_bind_text(st, 1, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, id);
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double s = Seconds(t);
  sqlite3_close(db);
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ChangeRuleVsRawUpdate(benchmark::State& state) {
  const auto codes = NewCodes(LoggedStore());
  std::vector<double> change, raw, ratio;
  double peak_mb = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      // The order within a pair alternates, so neither side always runs on a warm cache.
      const double a = i % 2 ? TimeRawUpdate(codes) : TimeChange(peak_mb);
      const double b = i % 2 ? TimeChange(peak_mb) : TimeRawUpdate(codes);
      change.push_back(i % 2 ? b : a);
      raw.push_back(i % 2 ? a : b);
      ratio.push_back(change.back() / raw.back());
    }
  }
  state.counters["change_s"] = Median(change);
  state.counters["raw_update_s"] = Median(raw);
  state.counters["ratio_median"] = Median(ratio);
  state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
  state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
  state.counters["changed_codes"] = static_cast<double>(codes.size());
  state.counters["peak_added_MB"] = peak_mb;
}

}  // namespace

BENCHMARK(BM_ChangeRuleVsRawUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

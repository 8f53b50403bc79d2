// The baseline of a load: the five load queries of the chart of accounts (one per base
// category, as the control runs them) executed with the SQLite C API and every field of
// every row read. Benchmarks of the control compare their figures with it in the same run.
// Including this header registers the baseline benchmark BM_RawLoadFiveCategories for
// stores of 10 000 and 100 000 accounts in the program.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "bench/bench_stores.h"
#include "bench/raw_read.h"
#include "control/account/load_query.h"

namespace bench {

// Runs the five load queries and touches every field; returns the number of rows.
inline int64_t LoadAllCategories(sqlite3* db) {
  int64_t rows = 0;
  for (int base = 100; base <= 500; base += 100)
    rows += ReadEveryField(db, QVN_J_RWT::BuildLoadQuery(base, false));
  return rows;
}

// The baseline benchmark: LoadAllCategories on the store of state.range(0) accounts.
inline void BM_RawLoadFiveCategories(benchmark::State& state) {
  const std::string path = BenchStore(state.range(0));
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  int64_t rows = 0;
  for (auto _ : state) rows = LoadAllCategories(db);
  sqlite3_close(db);
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_RawLoadFiveCategories)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace bench

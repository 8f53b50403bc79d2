// What the import benchmarks share: the CSV export of a generated store (the file an
// import reads), new empty stores to import it into, and the timed import itself.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/new_store.h"
#include "bench/bench_stores.h"
#include "bench/paired.h"
#include "host/Database.h"
#include "platform/files.h"

namespace bench {

// The store at address, open; throws when it cannot be opened.
inline std::shared_ptr<host::Database> OpenStore(const std::string& address) {
  auto db = std::make_shared<host::Database>();
  if (!db->Open(address)) throw std::runtime_error(db->LastError().Description());
  return db;
}

// The CSV export of the generated store of so many accounts, made once.
inline const std::string& ExportedCsv(int64_t accounts) {
  static std::map<int64_t, std::string> made;
  auto [it, fresh] = made.try_emplace(accounts);
  if (fresh) {
    const std::string path = bench::BenchStore(accounts) + ".csv";
    if (std::string e = chart::ExportChartCsv(*OpenStore(bench::BenchStore(accounts)), path);
        !e.empty())
      throw std::runtime_error(e);
    it->second = platform::ReadWholeFile(path);
    std::filesystem::remove(path);
  }
  return it->second;
}

// A new empty store (the empty template, rule 4222) at a fresh path.
inline std::string FreshStore() {
  static int n = 0;
  const std::string path = bench::BenchStore(10000) + ".target" + std::to_string(++n);
  if (std::string e = chart::CreateStoreFromTemplate(path, "empty", "4222"); !e.empty())
    throw std::runtime_error(e);
  return path;
}

inline void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// The import into the store at address of the CSV text csv, or (from_file) of the file at
// that path; the benchmark fails when it did not write.
inline double ImportMs(benchmark::State& state, const std::string& address, const std::string& csv,
                       bool from_file = false) {
  auto db = OpenStore(address);
  chart::ImportResult r;
  const double ms = bench::TimeMs([&] {
    r = from_file ? chart::ImportChartFile(db, csv, {}) : chart::ImportChartText(db, csv, {});
  });
  if (!r.written) state.SkipWithError(("import: " + r.error).c_str());
  return ms;
}

// ImportMs into the new store file at path, which is removed after.
inline double ImportMsAndRemove(benchmark::State& state, const std::string& path,
                                const std::string& csv, bool from_file = false) {
  const double ms = ImportMs(state, path, csv, from_file);
  RemoveStore(path);
  return ms;
}

}  // namespace bench

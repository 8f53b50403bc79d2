// The raw read every store baseline uses: one query run with the SQLite C API, every field
// of every row read by its type (text or integer), each text copied out of SQLite's row as
// a grid must copy it.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace bench {

// Runs the query and reads every field, texts copied; returns the number of rows.
inline int64_t ReadEveryField(sqlite3* db, const std::string& query) {
  int64_t rows = 0;
  std::string text;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr);
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
        text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                    static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
        benchmark::DoNotOptimize(text.data());
      } else {
        benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
      }
    }
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

}  // namespace bench

// "Codes that begin with this code" on a big store: the count of a first-level account's
// subtree (1001, 10 000 sub-accounts) and of a small one (a sibling with a few), read
// through the database object as delete and disable select them. The literal range is
// measured against two baselines in the same run: the LIKE pattern it replaced (served
// by the code index under case-sensitive LIKE, but not literal) and a prefix comparison
// the index cannot serve (substr, every account read).
#include <benchmark/benchmark.h>

#include <string>

#include "apps/demostore/store_generator.h"
#include "bench/bench_stores.h"
#include "control/account/code_prefix.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"

namespace {

enum Form { kRange, kLike, kSubstr };

std::string Condition(Form form, const std::string& code) {
  switch (form) {
    case kRange:
      return QVN_J_RWT::CodeBeginsWith(code);
    case kLike:
      return "科目编码 like " + QVN_J_RWT::SqlText(code + "%");
    case kSubstr:
      break;
  }
  return "substr(科目编码,1," + std::to_string(code.size()) + ")=" + QVN_J_RWT::SqlText(code);
}

// range(0): the store's accounts; range(1): 0 for the big subtree, 1 for a small one.
void CountSubtree(benchmark::State& state, Form form) {
  host::Database db;
  if (!db.Open(bench::BenchStore(state.range(0)))) {
    state.SkipWithError(db.LastError().Description().c_str());
    return;
  }
  const std::string code = state.range(1) == 0 ? demostore::BigAccountCode(100, 0) : "1002";
  const std::string sql = "select count(*) from qvnkjkm where " + Condition(form, code);
  double found = 0;
  for (auto _ : state) {
    found = db.CreateCommand(sql).ExecuteScalar().ToNumber();
    benchmark::DoNotOptimize(found);
  }
  if (const std::string e = db.LastError().Description(); !e.empty())
    state.SkipWithError(e.c_str());
  state.counters["accounts_found"] = found;
}

void Args(benchmark::internal::Benchmark* b) {
  for (int64_t subtree : {0, 1}) b->Args({100000, subtree});
  b->ArgNames({"accounts", "small"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(CountSubtree, range, kRange)->Apply(Args);
BENCHMARK_CAPTURE(CountSubtree, like_baseline, kLike)->Apply(Args);
BENCHMARK_CAPTURE(CountSubtree, substr_no_index, kSubstr)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();

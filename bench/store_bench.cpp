// Baseline of the store: the five load queries of the chart of accounts (one per base
// category, as the control runs them) executed with the SQLite C API and every field of
// every row read (registered by raw_load.h). Control benchmarks compare their figures with
// this one in the same run.
#include "bench/raw_load.h"

BENCHMARK_MAIN();

#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them, one after another,
# then prints the table of performance targets (tools/bench-summary.py): each figure from
# rounds in which it and its baseline are measured in turns in the same process, the
# median and the range of the paired ratios beside its target. A peak resident size is
# measured in a process of its own (the benchmark starts itself again for it).
# --large adds the figures at 1 000 000 accounts (store generation alone takes minutes;
# not for CI). On a busy machine pin and repeat, e.g.
#   taskset -c 2-5 bash tools/run-bench.sh build-bench --benchmark_repetitions=3
# Usage: bash tools/run-bench.sh [--large] [build-dir] [extra Google Benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --large ]]; then
  export KJKM_BENCH_LARGE=1
  shift
else
  unset KJKM_BENCH_LARGE
fi
build=${1:-build-bench}
shift || true
benches=()
for b in store_bench control_bench host_bench rtf_bench report_bench chart_bench rule_bench pg_bench log_bench; do
  [[ -f "bench/$b.cpp" ]] && benches+=("$b")
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKJKM_BUILD_TESTS=OFF > /dev/null
# Build output goes to a log, shown only when the build fails.
log="$build/bench-build.log"
if ! cmake --build "$build" -j 8 --target "${benches[@]}" > "$log" 2>&1; then
  cat "$log"
  exit 1
fi
# pg_bench and chart_bench run the store on PostgreSQL too: on the server of
# KJKM_TEST_PG_URI when set, else on a throwaway cluster in the build folder, stopped
# again on every way out.
if [[ -z ${KJKM_TEST_PG_URI:-} ]]; then
  trap 'bash tools/pg-local.sh stop "$build/pg"' EXIT
  trap 'exit 130' INT TERM HUP
  KJKM_TEST_PG_URI=$(bash tools/pg-local.sh start "$build/pg")
  export KJKM_TEST_PG_URI
fi
export KJKM_SOURCE_DIR=$PWD
rm -f "$build"/*_bench*.json
for b in "${benches[@]}"; do
  [[ -x "$build/bench/$b" ]] || continue
  echo "== $b"
  "$build/bench/$b" --benchmark_out="$build/$b.json" --benchmark_out_format=json "$@"
done
python3 tools/bench-summary.py "$build"

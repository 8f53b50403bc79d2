#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them, one after another.
# Usage: bash tools/run-bench.sh [build-dir] [extra Google Benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKJKM_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j 8 --target store_bench control_bench rtf_bench 2>/dev/null ||
  cmake --build "$build" -j 8
for b in store_bench control_bench rtf_bench; do
  if [[ -x "$build/bench/$b" ]]; then
    echo "== $b"
    "$build/bench/$b" "$@"
  fi
done

#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder
# of its own and runs them all, the PostgreSQL store cases included (see below); any
# sanitizer report, a leak included, fails the run (nothing recovers).
# Usage: bash tools/run-sanitizers.sh [build-dir]   (default build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${KJKM_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# GCC's flow analysis sees the sanitizers' checks and then reports uninitialised values
# inside libstdc++ (std::regex, std::function) that are not there; that one warning is
# left to the normal build.
warn="-Wno-maybe-uninitialized"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKJKM_WERROR=ON \
  -DKJKM_BUILD_BENCH=OFF -DKJKM_BUILD_QT=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags $warn" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
cmake --build "$build" -j "$jobs"
# detect_leaks: leaks count as faults too; halt_on_error: the first report ends the test.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The PostgreSQL store cases run too, so what the server engine leaks (a result never
# cleared) fails the run: on the server KJKM_TEST_PG_URI names, else on a throwaway cluster
# of this run in the build folder, stopped on every way out; without the server programs
# they are left out (the PostgreSQLStoreCases line says so).
if [[ -z ${KJKM_TEST_PG_URI:-} ]]; then
  export KJKM_TEST_PG_DIR=$(cd "$build" && pwd)/pg
  if KJKM_TEST_PG_URI=$(bash tools/pg-local.sh start "$KJKM_TEST_PG_DIR"); then
    export KJKM_TEST_PG_URI
    trap 'bash tools/pg-local.sh stop "$KJKM_TEST_PG_DIR"' EXIT
    trap 'exit 130' INT TERM HUP
  else
    unset KJKM_TEST_PG_URI KJKM_TEST_PG_DIR
  fi
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs"

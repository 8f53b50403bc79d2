#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time, all
# at once, starting from the seed corpus fuzz/corpus/<target>/ (inputs found on the way
# are kept in <build>/corpus/<target>/). A crash, a sanitizer report or a broken property
# fails the run and leaves the input in <build>/artifacts/.
# Usage: bash tools/run-fuzz.sh [build-dir]   (default build-fuzz)
#   KJKM_FUZZ_SECONDS  seconds per target (default 60)
#   KJKM_FUZZ_TARGETS  names of the targets to run (default: every fuzz_* program)
#   KJKM_FUZZ_SEED     libFuzzer's random seed (default 1, so a CI run repeats the
#                      mutations of the run before it; set another to explore further)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-fuzz}
seconds=${KJKM_FUZZ_SECONDS:-60}
seed=${KJKM_FUZZ_SEED:-1}
jobs=${KJKM_JOBS:-$(nproc)}
cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
targets=${KJKM_FUZZ_TARGETS:-$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')}
# shellcheck disable=SC2086  # one target name per word
cmake --build "$build" -j "$jobs" --target $targets
mkdir -p "$build/artifacts" "$build/logs" "$build/tmp"
# Files a target writes (the status files of fuzz_profile_file) stay in the build folder.
TMPDIR=$(cd "$build/tmp" && pwd)
export TMPDIR
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
declare -A pid
for t in $targets; do
  mkdir -p "$build/corpus/$t" "$root/fuzz/corpus/$t"
  "$build/$t" "$build/corpus/$t" "$root/fuzz/corpus/$t" -max_total_time="$seconds" -seed="$seed" \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
    >"$build/logs/$t.log" 2>&1 &
  pid[$t]=$!
done

failed=0
printf '%-22s %12s %10s %8s\n' target inputs corpus result
for t in $targets; do
  rc=0
  wait "${pid[$t]}" || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log" | tail -1)
  corpus=$(ls "$build/corpus/$t" | wc -l)
  if ((rc == 0)); then result=ok; else result="FAILED($rc)"; failed=1; fi
  printf '%-22s %12s %10s %8s\n' "$t" "${runs:-?}" "$corpus" "$result"
  if ((rc != 0)); then tail -40 "$build/logs/$t.log"; fi
done
exit "$failed"

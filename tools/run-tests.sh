#!/usr/bin/env bash
# Builds everything and runs every test. Usage: bash tools/run-tests.sh [build-dir]
# The PostgreSQL cases run on the server KJKM_TEST_PG_URI names (.ci/run passes its own);
# without one, when the server programs are installed (tools/install-deps.sh installs
# them), on a throwaway cluster that this script starts in <build-dir>/pg
# (tools/pg-local.sh) and stops on every way out. Without either they are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKJKM_WERROR=ON
cmake --build "$build" -j "$(nproc)"
if [[ -z ${KJKM_TEST_PG_URI:-} ]] && bash tools/pg-local.sh found 2>/dev/null; then
  KJKM_TEST_PG_DIR=$(cd "$build" && pwd)/pg
  export KJKM_TEST_PG_DIR
  trap 'bash tools/pg-local.sh stop "$KJKM_TEST_PG_DIR"' EXIT
  trap 'exit 130' INT TERM HUP
  KJKM_TEST_PG_URI=$(bash tools/pg-local.sh start "$KJKM_TEST_PG_DIR")
  export KJKM_TEST_PG_URI
  echo "run-tests: the PostgreSQL cases run on a throwaway cluster in $KJKM_TEST_PG_DIR"
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

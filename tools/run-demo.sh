#!/usr/bin/env bash
# Builds the programs and runs the main job on the demo store (created on first start).
# Usage: bash tools/run-demo.sh [store-file]
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build -j "$(nproc)" --target kjkm-demo; } >"$log" 2>&1; then
  cat "$log"
  echo "run-demo: the build failed" >&2
  exit 1
fi
./build/apps/kjkm-demo/kjkm-demo "${1:-build/demo-store.db}"

#!/usr/bin/env bash
# The main job: builds the desktop host and starts it on the demo store (created on first
# start). Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it says so and writes
# the chart-of-accounts report instead. Where the host cannot be built (no Qt 6), it prints
# the five account trees as text.
# Usage: bash tools/run-demo.sh [store-file]   (default build/demo-store.db, the host's
# default store when it runs in build/; a store that is named must exist)
set -euo pipefail
cd "$(dirname "$0")/.."
report=build/会计科目表.rtf
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() {
  cat "$log"
  echo "run-demo: the build failed" >&2
  exit 1
}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || fail
targets=$(cmake --build build --target help)
if ! grep -q '^\.\.\. kjkm-host$' <<<"$targets"; then
  cmake --build build -j "$(nproc)" --target kjkm-demo >"$log" 2>&1 || fail
  echo "run-demo: the desktop host is not built here (Qt 6 Widgets missing); the account trees as text:"
  if [[ $# -gt 0 ]]; then exec ./build/apps/kjkm-demo/kjkm-demo "$1"; fi
  cd build && exec ./apps/kjkm-demo/kjkm-demo  # its default store, demo-store.db in build/
fi
cmake --build build -j "$(nproc)" --target kjkm-host >"$log" 2>&1 || fail
store_args=()
if [[ $# -gt 0 ]]; then store_args=(--store "$(realpath -m "$1")"); fi
cd build
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): writing the chart-of-accounts report instead"
  exec ./apps/kjkm-host/kjkm-host --report "${report#build/}" "${store_args[@]}"
fi
exec ./apps/kjkm-host/kjkm-host "${store_args[@]}"

#!/usr/bin/env bash
# Rewrites the golden RTF documents in tests/rtf/golden/ from the current library, then
# shows what changed. Run it only after a deliberate change of the RTF output, and review
# the diff before committing. Usage: bash tools/regenerate-rtf-goldens.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DKJKM_WERROR=ON > /dev/null
cmake --build "$build" -j 8 --target test_rtf
KJKM_REGENERATE_GOLDEN=1 "$build/tests/test_rtf" --gtest_filter='GoldenDocuments.SaveWritesTheKeptFiles'
git status --short tests/rtf/golden
git diff --stat tests/rtf/golden

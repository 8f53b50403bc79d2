#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, skipping
# those already installed. Run as root.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      libsqlite3-dev sqlite3 python3  # python3: the benchmark summary
      libssl-dev                # SHA-256 of the operation log (libcrypto)
      postgresql-15 libpq-dev   # the server store and the throwaway test cluster (pg-local.sh)
      qt6-base-dev xvfb xauth fonts-noto-cjk
      qt6-translations-l10n     # Qt's own texts in Chinese (message-box buttons)
      openbox xdotool imagemagick  # looking at the window under Xvfb: a window manager, real input, screenshots
      libreoffice-writer-nogui  # the RTF reader tests open documents in it
      libreoffice-calc-nogui    # the chart export test opens the XLSX in it
      libcsv-dev libxlsxwriter-dev  # chart import (CSV) and export (XLSX)
      libzip-dev libexpat1-dev  # chart import from XLSX: the zip container and its XML
      poppler-utils             # the report test renders a PDF page to PNG (pdftoppm)
      librtf-writer-perl        # the peer of the RTF benchmark
      clang libclang-rt-14-dev) # the fuzz targets (libFuzzer and the sanitizer runtimes)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

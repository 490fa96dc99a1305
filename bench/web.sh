#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The browser build's figures, printed as Markdown:
#   - the Qt build's wall time, fresh (as recorded when it was built) and cached;
#   - what the page transfers: each file raw, gzip and brotli, as a web server
#     sends it;
#   - what each size measure wins: the link-time optimisation level and a
#     further pass of Debian's wasm-opt over the linked module;
#   - start-up to the first frame and the tab's memory in headless Chromium,
#     against the bare Qt window of bench/ built the same way, alternating
#     runs; and what Chromium's accessibility tree offers a screen reader.
# Needs the browser build (./tamsel.sh web, or it is built here without tests).
#
#   bench/web.sh            7 start-ups of each page, links at -O2, -Os and -Oz
#   RUNS=3 LEVELS=-O2 bench/web.sh     a quick look (the build's own level is
#                           always measured; each other level relinks for minutes)
set -eu
TAMSEL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export TAMSEL_ROOT
cd "$TAMSEL_ROOT"
# shellcheck source=../packaging/web/emscripten.sh
. "$TAMSEL_ROOT/packaging/web/emscripten.sh"
web_env
runs=${RUNS:-7}
out="$TAMSEL_ROOT/build/web"
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f "$out/site/tamsel2.wasm" ]; then
    TAMSEL_WEB_SKIP_TESTS=1 packaging/web/build.sh >&2
fi

now_ms() { date +%s%3N; }
kib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1024 }'; }
gz() { gzip -9c "$1" | wc -c; }
gz6() { gzip -6c "$1" | wc -c; }
br() { brotli -q 11 -c "$1" | wc -c; }

echo "## Qt for WebAssembly"
echo
t0=$(now_ms)
qt=$(web_qt_dir)
t1=$(now_ms)
echo "- Folder: \`$(basename "$qt")\`"
echo "- Fresh build (recorded then): $(cat "$qt/.tamsel-complete")"
echo "- Cached: found in $((t1 - t0)) ms"
echo

echo "## What the page transfers (KiB)"
echo
echo "| File | raw | gzip -6 | gzip -9 | brotli -q 11 |"
echo "|---|---|---|---|---|"
total_raw=0 total_gz=0 total_br=0
for file in index.html qtloader.js tamsel2.js tamsel2.wasm favicon.ico; do
    path="$out/site/$file"
    raw=$(wc -c <"$path")
    g6=$(gz6 "$path")
    g9=$(gz "$path")
    b=$(br "$path")
    total_raw=$((total_raw + raw)) total_gz=$((total_gz + g9)) total_br=$((total_br + b))
    echo "| $file | $(kib "$raw") | $(kib "$g6") | $(kib "$g9") | $(kib "$b") |"
done
echo "| all | $(kib $total_raw) | | $(kib $total_gz) | $(kib $total_br) |"
echo

echo "## What each size measure wins (tamsel2.wasm, KiB)"
echo
echo "| Build | raw | gzip -9 | brotli -q 11 |"
echo "|---|---|---|---|"
variants="$out/size-variants"
mkdir -p "$variants"
current=$(sed -n 's/^TAMSEL_WEB_LINK_OPTIMIZE:STRING=//p' "$out/app/CMakeCache.txt")
for level in $(echo "${LEVELS:--O2 -Os}" "$current" | tr ' ' '\n' | awk 'NF && !seen[$0]++'); do
    cmake -DTAMSEL_WEB_LINK_OPTIMIZE="$level" "$out/app" >/dev/null
    cmake --build "$out/app" -j "$jobs" --target tamsel2 >/dev/null
    cp "$out/app/app/tamsel2.wasm" "$variants/tamsel2$level.wasm"
    w="$variants/tamsel2$level.wasm"
    echo "| link $level | $(kib "$(wc -c <"$w")") | $(kib "$(gz "$w")") | $(kib "$(br "$w")") |"
done
cmake -DTAMSEL_WEB_LINK_OPTIMIZE="$current" "$out/app" >/dev/null
cmake --build "$out/app" -j "$jobs" --target tamsel2 >/dev/null
w="$variants/tamsel2-wasm-opt.wasm"
if wasm-opt -Oz --enable-mutable-globals --enable-sign-ext --enable-bulk-memory \
    "$variants/tamsel2$current.wasm" -o "$w" 2>/dev/null; then
    echo "| link $current, then wasm-opt -Oz (binaryen $(wasm-opt --version | awk '{print $3}')) | $(kib "$(wc -c <"$w")") | $(kib "$(gz "$w")") | $(kib "$(br "$w")") |"
fi
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
echo "| (Liberation Sans in it, zlib as rcc stores it) | $(kib "$(wc -c <"$font")") | $(kib "$(gz "$font")") | |"
echo

echo "## The bare Qt window, built the same way"
qt_configure_app web "$qt" -S bench/web -B "$out/baseline" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$out/baseline" -j "$jobs" --target tamsel_baseline >/dev/null
base_site="$out/baseline-site"
rm -rf "$base_site"
mkdir -p "$base_site"
cp "$out/baseline/tamsel_baseline.js" "$out/baseline/tamsel_baseline.wasm" \
    "$out/baseline/qtloader.js" "$base_site/"
sed 's/loadEmscriptenModule("tamsel2")/loadEmscriptenModule("tamsel_baseline")/' \
    "$out/site/index.html" >"$base_site/index.html"
w="$base_site/tamsel_baseline.wasm"
echo
echo "tamsel_baseline.wasm: $(kib "$(wc -c <"$w")") KiB raw, $(kib "$(gz "$w")") KiB gzip -9, $(kib "$(br "$w")") KiB brotli"
echo

echo "## Start-up and memory in headless Chromium ($runs alternating runs each)"
echo
/usr/bin/python3 bench/web_figures.py "$out/site" "$base_site" "$runs"

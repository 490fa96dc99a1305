#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: bench/windows.sh [RUNS]   (after ./tamsel.sh windows)
# Prints the figures of the Windows build:
#   - the wall time of the static Qt build, fresh (recorded by the build that
#     made the cache) and from the cache;
#   - the sizes of tamsel2.exe, the MSI and the portable zip;
#   - what each size measure wins: Tamsel2 linked against the same Qt with
#     -O2, -Os, -Os with section garbage collection, and that with LTO;
#   - the start-up to the mapped window under Wine on Xvfb (the script runs
#     itself under xvfb-run with --start-ups for that part), against an empty
#     Qt main window built the same way, alternating RUNS runs (default 7);
#   - what the live region for Windows screen readers costs, measured from
#     inside around its own code (bench/liveregion_cost.cpp) in RUNS fresh
#     processes: once at start-up, and per sentence.
set -eu

# --start-ups: runs under xvfb-run, with the programs and the count in the
# environment; prints the start-up figures.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() {
    echo "$1" | tr ' ' '\n' | grep . | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
# start_up EXE TITLE: milliseconds from the start to the mapped window.
start_up() {
    setsid "$wine" "$1" >/dev/null 2>&1 &
    pid=$!
    start=$(now_ms)
    deadline=$((start + 60000))
    until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        [ "$(now_ms)" -lt "$deadline" ] || {
            echo "no window $2" >&2
            exit 1
        }
        sleep 0.01
    done
    echo $(($(now_ms) - start))
    kill -s KILL "-$pid" 2>/dev/null || kill -s KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The next run starts once the last one has no window left.
    while xdotool search --name "$2" >/dev/null 2>&1; do sleep 0.05; done
}
start_ups() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    # One server for all runs, so each run pays for the program, not for
    # starting Wine.
    "$wineserver" -p
    trap '"$wineserver" -k 2>/dev/null || true' EXIT
    # One run of each, unmeasured, fills the file cache.
    start_up "$TAMSEL_BENCH_TAMSEL" '^Tamsel2$' >/dev/null
    start_up "$TAMSEL_BENCH_BARE" '^Bare$' >/dev/null
    i=0
    tamsel_all="" bare_all=""
    while [ "$i" -lt "$TAMSEL_BENCH_RUNS" ]; do
        tamsel_all="$tamsel_all $(start_up "$TAMSEL_BENCH_TAMSEL" '^Tamsel2$')"
        bare_all="$bare_all $(start_up "$TAMSEL_BENCH_BARE" '^Bare$')"
        i=$((i + 1))
    done
    t=$(median "$tamsel_all")
    b=$(median "$bare_all")
    echo "Start-up to the mapped window under Wine, $TAMSEL_BENCH_RUNS alternating runs each (ms):"
    echo "  tamsel2.exe: $tamsel_all  (median $t)"
    echo "  bare window: $bare_all  (median $b)"
    awk -v t="$t" -v b="$b" 'BEGIN { printf "  ratio of the medians: %.2f\n", t / b }'

    i=0
    made_all="" sentence_all=""
    while [ "$i" -lt "$TAMSEL_BENCH_RUNS" ]; do
        costs=$("$wine" "$TAMSEL_BENCH_LIVEREGION" | tr -d '\r')
        made_all="$made_all ${costs%% *}"
        sentence_all="$sentence_all ${costs#* }"
        i=$((i + 1))
    done
    echo "The live region for screen readers, $TAMSEL_BENCH_RUNS fresh processes (microseconds):"
    echo "  made with the native window, live setting asked for: $made_all" \
        " (median $(median "$made_all"))"
    echo "  per sentence (median of 50 in each process): $sentence_all" \
        " (median $(median "$sentence_all"))"
}
if [ "${1:-}" = --start-ups ]; then
    start_ups
    exit 0
fi

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
out=$src/build/windows
bench=$out/bench
runs=${1:-7}
jobs=$(nproc 2>/dev/null || echo 2)

TAMSEL_ROOT=$src
# shellcheck source=../packaging/cross/qt.sh
. "$src/packaging/cross/qt.sh"
# shellcheck source=../packaging/windows/flags.sh
. "$src/packaging/windows/flags.sh"

size() { stat -c %s "$1"; }
mb() { awk "BEGIN { printf \"%.2f MB\", $1 / 1000000 }"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# --- Qt ----------------------------------------------------------------------

before=$(now_ms)
qt=$(qt_prefix windows)
cached=$(($(now_ms) - before))
fresh=$(cat "$qt/.tamsel-complete" 2>/dev/null || echo "?")
echo "Qt $(qt_version) static for Windows: $qt"
echo "  fresh build:      ${fresh} (recorded when the cache was made)"
echo "  from the cache:   ${cached} ms"

# --- Sizes -------------------------------------------------------------------

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/cmake/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$version" ] && [ -f "$out/stage/Tamsel2/tamsel2.exe" ]; then
    echo "Packages of Tamsel2 $version:"
    echo "  tamsel2.exe (stripped): $(mb "$(size "$out/stage/Tamsel2/tamsel2.exe")")"
    echo "  MSI:                    $(mb "$(size "$out/tamsel2-$version-win64.msi")")"
    echo "  portable zip:           $(mb "$(size "$out/tamsel2-$version-win64-portable.zip")")"
else
    echo "No packages in $out: run ./tamsel.sh windows first" >&2
fi

# build_variant NAME CXXFLAGS LDFLAGS [CMAKE_ARGS...]: the program alone.
build_variant() {
    name=$1
    cxxflags=$2
    ldflags=$3
    shift 3
    qt_configure_app windows "$qt" -S "$src" -B "$bench/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags -s" \
        -DTAMSEL_BUILD_TESTS=OFF -DTAMSEL_BUILD_BENCH=OFF "$@" >/dev/null
    cmake --build "$bench/$name" -j "$jobs" --target tamsel2 >/dev/null
    echo "  $(printf '%-28s' "$name:") $(mb "$(size "$bench/$name/tamsel2.exe")")"
}
echo "tamsel2.exe, stripped, by the flags of Tamsel2's own build and final link"
echo "(Qt itself is built with -Os and one section per function in every variant):"
build_variant O2 "-O2" ""
build_variant Os "-Os" ""
build_variant Os-gc-sections "-Os $(tamsel_windows_cxxflags)" "-Wl,--gc-sections"
build_variant Os-gc-sections-lto "-Os $(tamsel_windows_cxxflags)" "-Wl,--gc-sections" \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON

# --- Start-up ------------------------------------------------------------------

qt_configure_app windows "$qt" -S "$here/windows" -B "$bench/bare" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$(tamsel_windows_cxxflags)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(tamsel_windows_ldflags)" >/dev/null
cmake --build "$bench/bare" -j "$jobs" >/dev/null
tamsel=$out/stage/Tamsel2/tamsel2.exe
[ -f "$tamsel" ] || tamsel=$bench/Os-gc-sections/tamsel2.exe

# The live region's own cost: the main project with its Windows benchmark.
qt_configure_app windows "$qt" -S "$src" -B "$bench/liveregion" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$(tamsel_windows_cxxflags)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(tamsel_windows_ldflags)" \
    -DTAMSEL_BUILD_TESTS=OFF -DTAMSEL_BUILD_BENCH=ON >/dev/null
cmake --build "$bench/liveregion" -j "$jobs" --target tamsel_liveregion_cost >/dev/null

export TAMSEL_BENCH_RUNS="$runs" TAMSEL_BENCH_TAMSEL="$tamsel"
export TAMSEL_BENCH_BARE="$bench/bare/bare_window.exe" WINEPREFIX="$bench/wine"
export TAMSEL_BENCH_LIVEREGION="$bench/liveregion/tamsel_liveregion_cost.exe"
xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --start-ups

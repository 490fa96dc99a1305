#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: packaging/windows/build.sh   (./tamsel.sh windows runs it)
# Builds Tamsel2 for 64-bit Windows on Debian 12 and proves it under Wine:
#   1. installs the Debian packages that are missing (as root or through sudo);
#   2. fetches Debian's source of Qt's base module and builds it once, static,
#      for MinGW-w64 (../cross/qt.sh; kept in the cache, 20 to 40 minutes the
#      first time);
#   3. cross-builds Tamsel2 and its tests, release, one static executable;
#   4. runs the logic and window tests under Wine on Xvfb;
#   5. packages build/windows/tamsel2-VERSION-win64.msi and
#      tamsel2-VERSION-win64-portable.zip (the exe and its licence texts);
#   6. installs the MSI silently into a fresh Wine prefix, does one exercise
#      in the installed program, uninstalls it and checks that nothing is
#      left; then the same for the unpacked zip (check-install.sh), finding
#      the controls by the geometry file of the Linux build (../geometry.sh);
#   7. installs the MSI once more and, with a listener that hears what a
#      screen reader hears, does the exercise by keys alone: every sentence
#      of the program must reach the listener (check_speech.py).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
out=$src/build/windows
jobs=$(nproc 2>/dev/null || echo 2)

# The cross compilers and Qt's host tools (moc, rcc, uic of the same Qt
# version), GoogleTest's source, wixl for the MSI, Wine and a private X server
# for the tests, xdotool and ImageMagick to drive and look at the window,
# and openbox, which gives the keyboard to the active window while
# check_speech.py drives the program by keys alone.
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix qt6-base-dev-tools cmake ninja-build dpkg-dev
    googletest wixl msitools wine64 fonts-wine fonts-liberation2 xvfb xauth x11-utils xdotool
    xclip imagemagick zip unzip python3 openbox"

TAMSEL_ROOT=$src
# shellcheck source=../cross/qt.sh
. "$src/packaging/cross/qt.sh"
# shellcheck source=flags.sh
. "$here/flags.sh"

# Replaces qt-source.sh's progress with one that tells the time taken so far.
started=$(date +%s)
progress() {
    now=$(date +%s)
    elapsed=$((now - started))
    printf '\n=== %s (+%d:%02d)  %s\n' "$(date +%H:%M:%S)" $((elapsed / 60)) $((elapsed % 60)) "$*" >&2
}

# shellcheck source=../install-missing.sh
. "$src/packaging/install-missing.sh"
# shellcheck source=../geometry.sh
. "$src/packaging/geometry.sh"

install_missing "$WINDOWS_PACKAGES"

progress "Qt for Windows"
qt=$(qt_prefix windows)
echo "Qt: $qt" >&2

# RapidCheck for the model test: Debian's source, fetched like Qt's.
rapidcheck=$(rapidcheck_source_dir || true)

progress "Cross-building Tamsel2 and its tests (release, static)"
mkdir -p "$out"
qt_configure_app windows "$qt" -S "$src" -B "$out/cmake" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$(tamsel_windows_cxxflags)" \
    -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$(tamsel_windows_ldflags)" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine.sh" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DTAMSEL_RAPIDCHECK_SOURCE="$rapidcheck" \
    -DTAMSEL_MODEL_RC_PARAMS="max_success=300 max_size=196" \
    -DTAMSEL_BUILD_BENCH=OFF >"$out/configure.log"
cmake --build "$out/cmake" -j "$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/cmake/CMakeCache.txt")

progress "Windows tests under Wine"
export TAMSEL_WINEPREFIX="$out/wine-tests"
# shellcheck disable=SC2016 # the script's own arguments
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1/wine.sh" --init
    status=0
    ctest --test-dir "$2" --output-on-failure -j "$3" || status=$?
    "$1/wine.sh" --end
    exit "$status"' sh "$here" "$out/cmake" "$jobs"

progress "Packaging Tamsel2 $version"
"$here/package.sh" "$out/cmake" "$version" "$out" "$(qt_source_dir)"

progress "The window's geometry, from the Linux build"
geometry=$(window_geometry)
echo "Geometry: $geometry" >&2

progress "Installing, using and removing the MSI and the portable program under Wine"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/check-install.sh" "$out/tamsel2-$version-win64.msi" \
    "$out/tamsel2-$version-win64-portable.zip" "$out/check" "$geometry" \
    "$out/cmake/liveregion_listener.exe"

progress "Listening to the installed program as a screen reader under Wine"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/check_speech.py" "$out/tamsel2-$version-win64.msi" \
    "$out/cmake/liveregion_listener.exe" "$out/speech"

progress "Done"
ls -l "$out/tamsel2-$version-win64.msi" "$out/tamsel2-$version-win64-portable.zip" >&2

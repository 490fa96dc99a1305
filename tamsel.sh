#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sets up a Debian 12 machine for Tamsel2, builds it and then
#   ./tamsel.sh run    starts the program
#   ./tamsel.sh test   lints the sources, runs every test (developer build, then the
#                      sanitizer build),
#                      then fuzzes the exercise logic for about a minute per target,
#                      then builds, installs, starts and removes the Debian package
#   ./tamsel.sh windows builds the Windows MSI and portable zip in build/windows/ and
#                      tests them under Wine (packaging/windows/build.sh)
#   ./tamsel.sh web    builds the program for the browser (build/web/site/ and a zip
#                      beside it) and tests it in headless Chromium
# Installs only the Debian packages that are missing (as root, or through sudo).
set -eu
cd "$(dirname "$0")"

# libbenchmark-dev and libxcb-damage0-dev are for bench/run.sh, which the test
# command does not run; with them a tested machine can also take the figures.
TEST_PACKAGES="xvfb xauth valgrind libbenchmark-dev libxcb-damage0-dev"
PACKAGE_PACKAGES="dpkg-dev file lintian desktop-file-utils appstream appstream-compose x11-utils"
FUZZ_PACKAGES="clang-14 libclang-rt-14-dev"
# tests/a11y: the screen reader Orca listens to the real program on a private
# desktop (openbox, a D-Bus session and its accessibility bus), driven by keys.
A11Y_PACKAGES="orca openbox at-spi2-core python3-pyatspi python3-dbus python3-gi xdotool dbus-daemon dbus-bin procps x11-utils"

# tests/lint.sh: Debian's own linters for the shell, C++ and Python sources.
LINT_PACKAGES="git shellcheck clang-format pyflakes3"

# shellcheck source=packaging/install-missing.sh
. packaging/install-missing.sh

jobs=$(nproc 2>/dev/null || echo 2)

# build PRESET [TARGET]: configures and builds everything, or just TARGET.
build() {
    cmake --preset "$1"
    cmake --build --preset "$1" -j "$jobs" ${2:+--target "$2"}
}

case "${1:-}" in
run)
    install_missing "$BUILD_PACKAGES"
    build release tamsel2
    exec ./build/release/app/tamsel2
    ;;
test)
    install_missing "$BUILD_PACKAGES" "$TEST_PACKAGES" "$FUZZ_PACKAGES" "$PACKAGE_PACKAGES" \
        "$A11Y_PACKAGES" "$LINT_PACKAGES"
    tests/lint.sh
    build dev
    ctest --preset dev -j "$jobs"
    build asan
    ctest --preset asan -j "$jobs"
    TAMSEL_FUZZ_JOBS="$jobs" tests/fuzz/run.sh
    tests/package/run.sh
    ;;
windows)
    exec packaging/windows/build.sh
    ;;
web)
    exec packaging/web/build.sh
    ;;
*)
    echo "usage: $0 run | test | windows | web" >&2
    exit 2
    ;;
esac

#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the Windows and the browser builds; sourced, not run.
# Builds Debian's qt6-base once per target, static and release, and keeps the
# install in the cache under a key made of everything that changes the result:
# the full Debian version of the source (with its revision), the versions of
# the compiler and of the host Qt tools, the configure line and the toolchain
# file. When Debian updates any of them, the next run builds afresh.
#
#   qt_prefix TARGET   prints the installed Qt for TARGET (windows or web),
#                      building it first if the cache has none for its key
#   qt_key TARGET      prints that key, as the folder name carries it
#   qt_configure_app TARGET QT CMAKE-ARGS...   configures a program's build
#                      against the installed Qt QT for TARGET
#
# The browser target needs $EMSDK set (packaging/web/emscripten.sh, web_env).

QT_CROSS_HERE=$(cd "$(dirname "${TAMSEL_ROOT:-.}/packaging/cross/qt.sh")" && pwd)
TAMSEL_ROOT=${TAMSEL_ROOT:-$(cd "$QT_CROSS_HERE/../.." && pwd)}
# shellcheck source=qt-source.sh
. "$QT_CROSS_HERE/qt-source.sh"

QT_HOST_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
QT_EMSCRIPTEN_PLATFORM=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Only Core, Gui and Widgets are used (and Test, for the Windows tests). The
# modules and formats below are not; switching them off shortens the build and
# what the program carries. -optimize-size for both: neither build is held
# back by Qt's speed.
qt_common_options() {
    cat <<'OPTIONS'
-static
-release
-optimize-size
-qt-host-path /usr
-nomake examples
-nomake tests
-no-dbus
-no-feature-sql
-no-feature-network
-no-feature-xml
-no-feature-concurrent
-no-feature-printsupport
-no-feature-gif
-no-feature-textodfwriter
-no-feature-textmarkdownreader
-no-feature-textmarkdownwriter
OPTIONS
}

# Windows: no OpenGL, ICU or zstd (Debian's patches force a shared zstd), Qt's
# own copies of the image and text libraries. direct2d and directwrite3 go
# together, or QWindowsDirectWriteFontDatabase fails to link; tablet events
# need wintab, which Debian's source leaves out.
# Browser: OpenGL stays on, the platform draws through WebGL; threads stay off,
# they would need cross-origin isolation headers from every school's server.
qt_target_options() {
    case "$1" in
    windows)
        cat <<'OPTIONS'
-xplatform win32-g++
-device-option CROSS_COMPILE=x86_64-w64-mingw32-
-no-opengl
-no-icu
-no-zstd
-no-libjpeg
-qt-zlib
-qt-libpng
-qt-pcre
-qt-harfbuzz
-qt-freetype
-no-feature-vulkan
-no-feature-tabletevent
-no-feature-direct2d
-no-feature-directwrite3
OPTIONS
        ;;
    web)
        cat <<'OPTIONS'
-xplatform wasm-emscripten
-no-feature-thread
-no-feature-testlib
-no-feature-jpeg
-no-feature-ico
OPTIONS
        ;;
    *)
        echo "qt.sh: unknown target '$1' (windows or web)" >&2
        return 2
        ;;
    esac
}

qt_toolchain_file() {
    case "$1" in
    windows) echo "$TAMSEL_ROOT/packaging/windows/mingw-w64-posix.cmake" ;;
    web) echo "$QT_EMSCRIPTEN_PLATFORM" ;;
    esac
}

# Everything after configure's "--": CMake's own settings.
qt_cmake_args() {
    echo "-DCMAKE_TOOLCHAIN_FILE=$(qt_toolchain_file "$1")"
    echo "-DQT_HOST_PATH_CMAKE_DIR=$QT_HOST_CMAKE_DIR"
    if [ "$1" = windows ]; then
        # One section per function and datum: the program's final link
        # drops whatever of Qt it does not use.
        echo "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
        echo "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    fi
}

# The compiler's own version line and the Debian version of the package that
# holds it: MinGW's line says no more than "12-posix".
qt_compiler_version() {
    case "$1" in
    windows) compiler=x86_64-w64-mingw32-g++-posix ;;
    web) compiler=emcc ;;
    esac
    binary=$(readlink -f "$(command -v "$compiler")")
    holder=$(dpkg-query -S "$binary" 2>/dev/null | cut -d: -f1 | head -n 1)
    printf '%s; %s\n' "$("$compiler" --version | head -n 1)" \
        "$(dpkg-query -W -f='${Package} ${Version}' "$holder" 2>/dev/null)"
}

# The inputs of one build, one per line: what the key is made of, and what
# the install keeps beside itself as .tamsel-inputs to show where it came from.
qt_inputs() {
    echo "source: $QT_SOURCE_PACKAGE $(debian_source_version "$QT_SOURCE_PACKAGE")"
    echo "compiler: $(qt_compiler_version "$1")"
    echo "host tools: $(dpkg-query -W -f='${Package} ${Version}' qt6-base-dev-tools)"
    echo "patches: none"
    qt_common_options
    qt_target_options "$1"
    # Where the tree lies changes nothing in the result: another clone of
    # it must find the same build.
    qt_cmake_args "$1" | sed "s|$TAMSEL_ROOT/|<source tree>/|g"
    echo "toolchain file:"
    cat "$(qt_toolchain_file "$1")"
}

qt_key() {
    qt_inputs "$1" | sha256sum | cut -c1-12
}

qt_prefix() {
    target=$1
    source=$(qt_source_dir) || return 1
    inputs=$(qt_inputs "$target") || return 1
    name="qt-$(qt_version)-$target-$(printf '%s\n' "$inputs" | sha256sum | cut -c1-12)"
    prefix="$TAMSEL_CACHE/$name"
    if [ -f "$prefix/.tamsel-complete" ]; then
        echo "$prefix"
        return 0
    fi
    work="$TAMSEL_CACHE/build-$name"
    log="$work.log"
    progress "Building Qt $(qt_version) for $target in $work (log: $log); this takes 10 to 40 minutes"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    qt_started=$(date +%s)
    qt_configure_and_build "$target" "$source" "$prefix" "$work" >"$log" 2>&1 &
    builder=$!
    qt_report_progress "$builder" "$log" "$qt_started"
    if ! wait "$builder"; then
        tail -n 40 "$log" >&2
        echo "Qt's build failed; the whole log is $log" >&2
        return 1
    fi
    seconds=$(($(date +%s) - qt_started))
    printf '%s\n' "$inputs" >"$prefix/.tamsel-inputs"
    printf '%s s, load %s\n' "$seconds" "$(cut -d' ' -f1-3 /proc/loadavg)" >"$prefix/.tamsel-complete"
    cp "$log" "$prefix/build.log"
    rm -rf "$work" "$log"
    progress "Qt for $target built in $((seconds / 60)) min $((seconds % 60)) s"
    echo "$prefix"
}

# The configure line, written once for both targets; the options are split
# on blanks and newlines, the CMake settings on newlines only (the flags
# carry blanks).
qt_configure_and_build() {
    target=$1 source=$2 prefix=$3 work=$4
    cd "$work" || return 1
    set -f
    old_ifs=$IFS
    IFS='
'
    # shellcheck disable=SC2046
    set -- $(qt_cmake_args "$target")
    IFS=$old_ifs
    # shellcheck disable=SC2046
    "$source/configure" -prefix "$prefix" $(qt_common_options) $(qt_target_options "$target") -- "$@" || return 1
    set +f
    nice -n 5 cmake --build . --parallel "${TAMSEL_JOBS:-$(nproc)}" || return 1
    cmake --install .
}

# A line a minute with the build's step, so a long build shows it lives.
qt_report_progress() {
    builder=$1 log=$2 since=$3
    told=$since
    while kill -0 "$builder" 2>/dev/null; do
        if [ $(($(date +%s) - told)) -ge 60 ]; then
            told=$(date +%s)
            printf '  Qt: step %s after %d min\n' \
                "$(tail -c 4000 "$log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1)" \
                $(((told - since) / 60)) >&2
        fi
        sleep 2
    done
}

# The one place that says how a program is built against the installed Qt:
# Qt's toolchain file, chained to the target's own, and the host tools.
qt_configure_app() {
    target=$1 qt=$2
    shift 2
    cmake -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$(qt_toolchain_file "$target")" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$QT_HOST_CMAKE_DIR" "$@"
}

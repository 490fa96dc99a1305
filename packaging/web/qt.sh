#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Debian's qt6-base for WebAssembly with Debian's emscripten, once:
# the result is kept in the cache under a name that carries the Qt version
# and a short hash of the configure options, so a changed option set gets a
# fresh build and an unchanged one is reused.
#
# Sourced (by packaging/web/build.sh and bench/web.sh) or run:
#   web_qt_dir      prints the installed Qt, building it first if missing
#   web_emsdk_dir   prints the small EMSDK folder Qt's configure insists on
#   web_env         exports what emscripten's tools need on this machine
# Run as a program, it prints the folder of the installed Qt.

# Callers that source this file set TAMSEL_ROOT to the source tree.
TAMSEL_ROOT=${TAMSEL_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
# shellcheck source=../cross/qt-source.sh
. "$TAMSEL_ROOT/packaging/cross/qt-source.sh"

# Only Widgets, Gui and Core are used; the modules and plugins below are not,
# and switching them off shortens the build and what the page has to load.
# OpenGL stays on: the WebAssembly platform draws through WebGL. Threads stay
# off: they would need cross-origin isolation headers from every school's web
# server.
WEB_QT_OPTIONS="-xplatform wasm-emscripten -static -release -optimize-size
-no-feature-thread -no-dbus -nomake examples -nomake tests
-no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
-no-feature-printsupport -no-feature-testlib
-no-feature-jpeg -no-feature-gif -no-feature-ico
-no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter"

web_env() {
    # A Node.js that is not Debian's own does not find emscripten's modules.
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    # Qt's CMake files check the Emscripten version through $EMSDK, also when
    # a program is built against the finished Qt.
    EMSDK=$(web_emsdk_dir)
    export EMSDK
}

web_emsdk_dir() {
    emsdk="$TAMSEL_CACHE/emsdk"
    if [ ! -e "$emsdk/upstream/emscripten/emcc" ]; then
        # Qt reads EMSCRIPTEN_ROOT from $EMSDK/.emscripten and expects emcc
        # and the CMake platform folder below it; Debian's emscripten is
        # linked in, nothing is downloaded.
        mkdir -p "$emsdk/upstream/emscripten"
        echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$emsdk/.emscripten"
        ln -sf /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
        ln -sf /usr/bin/em++ "$emsdk/upstream/emscripten/em++"
        ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
    fi
    echo "$emsdk"
}

web_qt_hash() {
    printf '%s' "$WEB_QT_OPTIONS" | tr -s ' \n' '  ' | sha256sum | cut -c1-8
}

web_qt_dir() {
    web_env
    source=$(qt_source_dir)
    version=$(basename "$source" | sed "s/^$QT_SOURCE_PACKAGE-//")
    name="qt-$version-wasm-$(web_qt_hash)"
    prefix="$TAMSEL_CACHE/$name"
    if [ -f "$prefix/.tamsel-built" ]; then
        echo "$prefix"
        return 0
    fi
    work="$TAMSEL_CACHE/build-$name"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    progress "Building Qt $version for WebAssembly in $work (log: $work/build.log)"
    started=$(date +%s)
    # shellcheck disable=SC2086
    (cd "$work" && "$source/configure" -prefix "$prefix" -qt-host-path /usr $WEB_QT_OPTIONS \
        -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake) \
        >"$work/build.log" 2>&1 || {
        tail -n 40 "$work/build.log" >&2
        return 1
    }
    configured=$(date +%s)
    (cd "$work" && cmake --build . --parallel "${TAMSEL_JOBS:-$(nproc)}" && cmake --install .) \
        >>"$work/build.log" 2>&1 || {
        tail -n 40 "$work/build.log" >&2
        return 1
    }
    finished=$(date +%s)
    printf 'configure %s s, build and install %s s, load %s\n' \
        $((configured - started)) $((finished - configured)) "$(cut -d' ' -f1-3 /proc/loadavg)" \
        >"$prefix/.tamsel-built"
    cp "$work/build.log" "$prefix/build.log"
    rm -rf "$work"
    progress "Qt for WebAssembly built: $(cat "$prefix/.tamsel-built")"
    echo "$prefix"
}

if [ "$(basename "$0")" = qt.sh ]; then
    set -eu
    web_qt_dir
fi

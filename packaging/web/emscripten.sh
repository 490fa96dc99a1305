#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by packaging/web/build.sh and bench/web.sh: Debian's emscripten as
# Qt's build and Qt's CMake files expect to find it, and the shared Qt build.
#   web_env         exports what emscripten's tools need on this machine
#   web_emsdk_dir   prints the small EMSDK folder Qt's configure insists on
#   web_qt_dir      prints the installed Qt for WebAssembly, building it first

# Callers that source this file set TAMSEL_ROOT to the source tree.
TAMSEL_ROOT=${TAMSEL_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
# shellcheck source=../cross/qt.sh
. "$TAMSEL_ROOT/packaging/cross/qt.sh"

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

web_qt_dir() {
    web_env
    qt_prefix web
}

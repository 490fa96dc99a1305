#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the exercise logic's tests, compiled by Emscripten, under Node.js.
#   run_logic_tests.sh build/web/logic-tests/tamsel_logic_tests.js [gtest options]
set -eu
program=$1
shift
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Emscripten 3.1.6 fetches the .wasm with fetch() wherever fetch exists, and
# Node's fetch cannot read a file path; without it the loader reads the file.
node_options=""
if node --no-experimental-fetch -e '' 2>/dev/null; then
    node_options="--no-experimental-fetch"
fi
# The clock test pins its time zone through TZ inside the program, and
# Emscripten's C library takes the zone from JavaScript's Date instead, so it
# cannot be pinned there; the desktop builds run it.
# shellcheck disable=SC2086
exec node $node_options "$program" --gtest_filter='-Uhrzufall.UhrZeigtMillisekundenDesTages' "$@"

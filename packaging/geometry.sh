#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the Windows and browser builds: the main window's geometry as
# the window itself lays it out, written by the Linux developer build
# (tests/geometry), for the page's canvas and the checks that see the
# program only from outside. Their builds cannot write it themselves: the
# browser has no offscreen platform to run the tool on, and the cross build
# would run it under Wine in the middle of the build. The file is of the
# same sources, drawn in the same face (Liberation Sans) the tests under Wine
# use, and the places it gives are set in pixels by the window itself.
#
#   window_geometry            builds the file where it is missing or stale,
#                              and prints its path
#   geometry_value FILE KEY... prints one value of it, e.g.
#                              geometry_value "$file" controls bNeu x

TAMSEL_ROOT=${TAMSEL_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
# shellcheck source=install-missing.sh
. "$TAMSEL_ROOT/packaging/install-missing.sh"

window_geometry() {
    install_missing "$BUILD_PACKAGES" >&2
    configured=$(cd "$TAMSEL_ROOT" && cmake --preset dev) || return 1
    folder=$(printf '%s\n' "$configured" | sed -n 's/^-- Build files have been written to: //p')
    [ -n "$folder" ] || {
        printf '%s\n' "$configured" >&2
        echo "window_geometry: no build folder in cmake's output" >&2
        return 1
    }
    (cd "$TAMSEL_ROOT" && cmake --build --preset dev --target tamsel_geometry \
        -j "$(nproc 2>/dev/null || echo 2)") >&2 || return 1
    [ -f "$folder/geometry.json" ] || {
        echo "window_geometry: the build left no $folder/geometry.json" >&2
        return 1
    }
    echo "$folder/geometry.json"
}

geometry_value() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    value = json.load(file)
for key in sys.argv[2:]:
    value = value[key]
print(value)
PYTHON
}

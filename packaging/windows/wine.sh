#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: wine.sh PROGRAM [ARGUMENT...]   runs a Windows program under Wine
#        wine.sh --init                  makes the prefix (once)
#        wine.sh --end                   ends the prefix's Wine processes
# CMake's emulator for the cross-built tests, so ctest runs them like Linux
# programs. The prefix is $TAMSEL_WINEPREFIX (build.sh sets one under
# build/windows), never the user's own ~/.wine.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=${TAMSEL_WINEPREFIX:-$here/../../build/windows/wine-tests}
WINEDEBUG=${WINEDEBUG:--all}
# Neither Mono nor Gecko is needed, and their installers would ask; the
# menu builder would copy Start-menu entries into the Linux desktop's menu.
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

case "${1:-}" in
--init)
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    # Qt's offscreen platform has no fonts of its own on Windows; the window
    # tests get Liberation Sans, the face they expect, from Debian's package
    # (Z: is Wine's drive for the Unix root). Wine passes no QT_ variable of
    # the Unix environment on, so the prefix's own environment holds it.
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR \
        /d 'Z:\usr\share\fonts\truetype\liberation2' /f >/dev/null 2>&1
    "$wineserver" -w
    # One server and its services for the whole run, started before the
    # tests: when parallel tests all find no server, one of them may start
    # without the prefix's environment or hang at its exit.
    "$wineserver" -p
    "$wine" cmd /c ver >/dev/null 2>&1
    exit 0
    ;;
--end)
    "$wineserver" -k 2>/dev/null || true
    exit 0
    ;;
esac

# QT_QPA_PLATFORM does not reach a program under Wine either; the argument
# does.
program=$1
shift
if [ -n "${QT_QPA_PLATFORM:-}" ]; then
    set -- -platform "$QT_QPA_PLATFORM" "$@"
fi

# The first program that needs Wine's desktop starts explorer.exe for it,
# and explorer keeps that program's standard output and error as its own
# until the desktop is no longer used. ctest reads a test's output until
# every writer has closed it, so the test that happened to start the desktop
# would seem to hang after it had passed, until its time-out. The program
# writes into files of this script's, which are passed on once it has ended.
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
status=0
"$wine" "$program" "$@" >"$output/stdout" 2>"$output/stderr" || status=$?
cat "$output/stdout"
cat "$output/stderr" >&2
exit "$status"

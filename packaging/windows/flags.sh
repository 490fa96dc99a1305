#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by build.sh and bench/windows.sh, after packaging/cross/qt.sh: the
# flags Tamsel2 and its tests are built with for Windows, and the source of
# RapidCheck for the model test.

# One section per function and datum, so that the linker's garbage collection
# drops what nothing uses, from Tamsel2's code and from the static Qt alike;
# -s strips the symbols.
tamsel_windows_cxxflags() {
    echo "-ffunction-sections -fdata-sections"
}
tamsel_windows_ldflags() {
    echo "-Wl,--gc-sections -s"
}

# Debian's source of RapidCheck, for the model test, fetched through the same
# private apt state as Qt's; prints nothing and fails if it cannot be had.
rapidcheck_source_dir() {
    debian_source_dir rapidcheck && return 0
    echo "No source of rapidcheck: the model test is left out of the Windows tests" >&2
    return 1
}

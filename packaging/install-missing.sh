#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by tamsel.sh and the Windows and browser builds: installs only the
# Debian packages of a list that are missing, as root or through sudo.

# What the Linux build needs, its tests included: tamsel.sh's commands, and the
# geometry file the Windows and browser builds read (geometry.sh).
# shellcheck disable=SC2034 # used by the scripts that source this one
BUILD_PACKAGES="g++ make cmake pkg-config libgtest-dev libgmock-dev librapidcheck-dev qt6-base-dev libgl-dev fonts-liberation2"

# Each argument is a package or a blank-separated list of them.
missing_packages() {
    for list in "$@"; do
        for package in $list; do
            dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
                printf '%s\n' "$package"
        done
    done
}

install_missing() {
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    set --
    for package in $missing; do
        set -- "$@" "$package"
    done
    echo "Installing: $*" >&2
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
    else
        sudo apt-get update -qq
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
    fi
}

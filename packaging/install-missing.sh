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

missing_packages() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            printf '%s ' "$package"
    done
}

install_missing() {
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing: $missing" >&2
    as_root=""
    [ "$(id -u)" -ne 0 ] && as_root="sudo"
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
}

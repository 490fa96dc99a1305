#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the Windows and the browser builds; sourced, not run.
# Fetches Debian's own source of qt6-base through apt and unpacks it, with
# Debian's patches, into the cache. The machine's apt sources stay as they
# are: a private sources list (the machine's entries turned into deb-src) and
# a private state directory under the cache serve this one download.
#
#   TAMSEL_CACHE    where the source and the Qt builds are kept
#                   (default: ~/.cache/tamsel2, or $XDG_CACHE_HOME/tamsel2)
#   qt_source_dir   prints the unpacked source folder, fetching it first
#   debian_source_dir PACKAGE   the same for any other source package
#   qt_version      prints the upstream version of that source, e.g. 6.4.2
# Needs apt-get and dpkg-source (package dpkg-dev).

TAMSEL_CACHE=${TAMSEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamsel2}
QT_SOURCE_PACKAGE=qt6-base

progress() {
    printf '\n=== %s  %s\n' "$(date +%H:%M:%S)" "$*" >&2
}

# The machine's own deb lines and deb822 files, turned into deb-src.
private_sources() {
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list
    fi
    for file in /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types:.*$/Types: deb-src/' "$file" && echo
    done
}

private_apt() {
    apt_dir="$TAMSEL_CACHE/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
    private_sources | grep -v '^deb-src ' >"$apt_dir/parts/debian.sources" || true
    private_sources | grep '^deb-src ' >"$apt_dir/parts/debian.list" || true
    cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
APT::Sandbox::User "root";
CONF
    APT_CONFIG="$apt_dir/apt.conf" apt-get "$@"
}

# debian_source_dir PACKAGE: prints the unpacked source folder of a Debian
# source package, fetching it first; fails if the archive does not offer it.
debian_source_dir() {
    package=$1
    source_root="$TAMSEL_CACHE/src"
    found=$(find "$source_root" -maxdepth 1 -type d -name "$package-*" 2>/dev/null | sort | tail -n 1)
    if [ -n "$found" ] && [ -f "$found/.tamsel-unpacked" ]; then
        echo "$found"
        return 0
    fi
    progress "Fetching Debian's source of $package"
    download="$source_root/download-$package"
    rm -rf "$download"
    mkdir -p "$download"
    private_apt update -qq >&2
    if ! (cd "$download" && private_apt source -qq --download-only "$package") >&2; then
        rm -rf "$download"
        return 1
    fi
    dsc=$(ls "$download"/*.dsc | head -n 1)
    version=$(sed -n 's/^Version: \([^+-]*\).*/\1/p' "$dsc" | sed 's/^[0-9]*://')
    target="$source_root/$package-$version"
    rm -rf "$target"
    dpkg-source --no-check -x "$dsc" "$target" >&2 || return 1
    touch "$target/.tamsel-unpacked"
    rm -rf "$download"
    echo "$target"
}

qt_source_dir() {
    debian_source_dir "$QT_SOURCE_PACKAGE"
}

qt_version() {
    basename "$(qt_source_dir)" | sed "s/^$QT_SOURCE_PACKAGE-//"
}

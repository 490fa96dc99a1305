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
#   debian_source_version PACKAGE   its newest version in the archive, with
#                   the Debian revision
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

# The newest version of a source package that the archive offers, with its
# revision (for example 6.4.2+dfsg-10). The private lists are renewed when they
# are older than an hour; without a network the last lists serve, and without
# any lists the newest source already unpacked.
debian_source_version() {
    package=$1
    lists="$TAMSEL_CACHE/apt/lists"
    if [ -z "$(find "$lists" -maxdepth 1 -name '*Sources*' -mmin -60 2>/dev/null)" ]; then
        private_apt update -qq >&2 || echo "Could not renew the source lists; using the last ones" >&2
    fi
    newest=""
    for version in $(APT_CONFIG="$TAMSEL_CACHE/apt/apt.conf" apt-cache showsrc --only-source "$package" 2>/dev/null |
        sed -n 's/^Version: //p'); do
        if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then
            newest=$version
        fi
    done
    if [ -z "$newest" ]; then
        newest=$(cat "$TAMSEL_CACHE/src/$package"-*/.tamsel-unpacked 2>/dev/null | sort -V | tail -n 1)
    fi
    if [ -z "$newest" ]; then
        echo "The archive offers no source of $package" >&2
        return 1
    fi
    echo "$newest"
}

# upstream_version VERSION: 5:6.4.2+dfsg-10 gives 6.4.2.
upstream_version() {
    echo "$1" | sed 's/^[0-9]*://; s/[+~-].*//'
}

# debian_source_dir PACKAGE: prints the unpacked source folder of the newest
# version of a Debian source package, fetching it first; fails if the archive
# does not offer it. Each version has a folder of its own.
debian_source_dir() {
    package=$1
    version=$(debian_source_version "$package") || return 1
    target="$TAMSEL_CACHE/src/$package-$(echo "$version" | tr ':' '_')"
    if [ -f "$target/.tamsel-unpacked" ]; then
        echo "$target"
        return 0
    fi
    progress "Fetching Debian's source of $package $version"
    download="$TAMSEL_CACHE/src/download-$package"
    rm -rf "$download" "$target"
    mkdir -p "$download"
    if ! (cd "$download" && private_apt source -qq --download-only "$package=$version") >&2; then
        rm -rf "$download"
        return 1
    fi
    dpkg-source --no-check -x "$download"/*.dsc "$target" >&2 || return 1
    echo "$version" >"$target/.tamsel-unpacked"
    rm -rf "$download"
    echo "$target"
}

qt_source_dir() {
    debian_source_dir "$QT_SOURCE_PACKAGE"
}

# The upstream version of Qt's source, e.g. 6.4.2.
qt_version() {
    upstream_version "$(debian_source_version "$QT_SOURCE_PACKAGE")"
}

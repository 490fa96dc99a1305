#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by build.sh, after packaging/cross/qt-source.sh. Builds Qt's base
# module from Debian's source as a static release library for 64-bit Windows,
# once: the install is kept under the cache in a folder named after the Qt
# version and a short hash of the configure options and the toolchain file,
# so a changed option gives a new folder and an unchanged one is reused.
#
#   qt_windows_prefix   prints the install folder, building Qt first if needed

QT_WINDOWS_HERE=$(cd "$(dirname "${TAMSEL_WINDOWS_DIR:-.}/qt.sh")" && pwd)

# Only what Tamsel2 and its tests use: Core, Gui, Widgets, Test, the windows,
# offscreen and minimal platform plugins and the Windows style. OpenGL, D-Bus,
# ICU, networking, SQL, XML, printing and the rest are off; -optimize-size and
# one section per function and datum let the final link drop the unused
# code. direct2d and directwrite3 go together, or QWindowsDirectWriteFontDatabase
# fails to link; tablet events need wintab, which Debian's source leaves out.
qt_windows_options() {
    cat <<'OPTIONS'
-static
-release
-optimize-size
-xplatform win32-g++
-device-option CROSS_COMPILE=x86_64-w64-mingw32-
-qt-host-path /usr
-nomake examples
-nomake tests
-no-opengl
-no-dbus
-no-icu
-no-zstd
-no-libjpeg
-no-gif
-qt-zlib
-qt-libpng
-qt-pcre
-qt-harfbuzz
-qt-freetype
-no-feature-sql
-no-feature-network
-no-feature-xml
-no-feature-printsupport
-no-feature-concurrent
-no-feature-vulkan
-no-feature-tabletevent
-no-feature-direct2d
-no-feature-directwrite3
-no-feature-textmarkdownreader
-no-feature-textmarkdownwriter
-no-feature-textodfwriter
OPTIONS
}

qt_windows_key() {
    { qt_windows_options; cat "$QT_WINDOWS_HERE/mingw-w64-posix.cmake"; } |
        sha256sum | cut -c1-10
}

qt_windows_prefix() {
    version=$(qt_version)
    name="qt-$version-win64-$(qt_windows_key)"
    prefix="$TAMSEL_CACHE/$name"
    if [ -f "$prefix/.tamsel-complete" ]; then
        echo "$prefix"
        return 0
    fi
    source=$(qt_source_dir)
    work="$TAMSEL_CACHE/build-$name"
    log="$work.log"
    progress "Building Qt $version for Windows in $work (log: $log); this takes 20 to 40 minutes"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    qt_started=$(date +%s)
    # shellcheck disable=SC2046
    (cd "$work" &&
        "$source/configure" -prefix "$prefix" $(qt_windows_options) -- \
            -DCMAKE_TOOLCHAIN_FILE="$QT_WINDOWS_HERE/mingw-w64-posix.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_C_FLAGS="-ffunction-sections -fdata-sections" \
            -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" &&
        nice -n 5 cmake --build . --parallel "${TAMSEL_JOBS:-$(nproc)}" &&
        cmake --install .) >"$log" 2>&1 &
    builder=$!
    # A line a minute with the build's step, so a long build shows it lives.
    told=$qt_started
    while kill -0 "$builder" 2>/dev/null; do
        if [ $(($(date +%s) - told)) -ge 60 ]; then
            told=$(date +%s)
            printf '  Qt: step %s after %d min\n' \
                "$(tail -c 4000 "$log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1)" \
                $(((told - qt_started) / 60)) >&2
        fi
        sleep 2
    done
    if ! wait "$builder"; then
        tail -n 40 "$log" >&2
        echo "Qt's build failed; the whole log is $log" >&2
        return 1
    fi
    seconds=$(($(date +%s) - qt_started))
    echo "$seconds" >"$prefix/.tamsel-build-seconds"
    touch "$prefix/.tamsel-complete"
    rm -rf "$work"
    progress "Qt built in $((seconds / 60)) min $((seconds % 60)) s"
    echo "$prefix"
}

# The flags Tamsel2 and its tests are built with: one section per function
# and datum, so that the linker's garbage collection drops what nothing uses,
# from Tamsel2's code and from the static Qt alike; -s strips the symbols.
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

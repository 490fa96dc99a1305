#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Tamsel2 for the browser and tests it (./tamsel.sh web runs this):
#   1. installs the Debian packages that are missing,
#   2. builds Debian's Qt for WebAssembly once and keeps it in the cache,
#   3. builds and runs the exercise logic's tests under Node.js,
#   4. builds the program and puts the page together in build/web/site/, its
#      canvas of the window's size from the geometry file of the Linux build,
#   5. drives the page in headless Chromium, reads what Chromium's
#      accessibility tree offers a screen reader, and listens to a whole
#      exercise with the screen reader Orca reading Chromium on a private
#      desktop (after the Linux screen-reader tests in CI: Orca runs only
#      once for a user),
#   6. packs the folder as build/web/tamsel2-VERSION-web.zip.
# TAMSEL_WEB_SKIP_TESTS=1 leaves out steps 3 and 5.
set -eu
TAMSEL_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
export TAMSEL_ROOT
cd "$TAMSEL_ROOT"

WEB_PACKAGES="cmake ninja-build dpkg-dev emscripten nodejs binaryen qt6-base-dev-tools
libgtest-dev fonts-liberation2 chromium chromium-driver python3 python3-selenium python3-pil
python3-pytest tesseract-ocr tesseract-ocr-eng brotli gzip zip
xvfb xauth orca openbox at-spi2-core python3-pyatspi python3-dbus python3-gi xdotool dbus-daemon
dbus-bin procps x11-utils"

# shellcheck source=emscripten.sh
. "$TAMSEL_ROOT/packaging/web/emscripten.sh"

out="$TAMSEL_ROOT/build/web"
started=$(date +%s)
step() {
    progress "$* (after $(($(date +%s) - started)) s)"
}

# shellcheck source=../install-missing.sh
. "$TAMSEL_ROOT/packaging/install-missing.sh"
# shellcheck source=../geometry.sh
. "$TAMSEL_ROOT/packaging/geometry.sh"

install_missing "$WEB_PACKAGES"
web_env
jobs=$(nproc 2>/dev/null || echo 2)
emscripten_platform=$QT_EMSCRIPTEN_PLATFORM

step "Qt for WebAssembly"
qt=$(web_qt_dir)
echo "Qt: $qt (built in $(cat "$qt/.tamsel-complete"))"

if [ "${TAMSEL_WEB_SKIP_TESTS:-0}" != 1 ]; then
    step "Exercise logic's tests under Node.js"
    cmake -S tests/web/logic -B "$out/logic-tests" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$emscripten_platform" >/dev/null
    cmake --build "$out/logic-tests" -j "$jobs"
    tests/web/run_logic_tests.sh "$out/logic-tests/tamsel_logic_tests.js"
fi

step "Tamsel2 for the browser"
qt_configure_app web "$qt" -S . -B "$out/app" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DTAMSEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/app" -j "$jobs" --target tamsel2

step "The window's geometry, from the Linux build"
geometry=$(window_geometry)
echo "Geometry: $geometry"
# The canvas is the window's client area and, above it, the menu bar as the
# browser draws it: in Qt's own fallback face, 24 pixels high, where the
# desktop's face makes it lower. Should it change, the browser tests, which
# look for Panel1's frame right below it, fail.
web_menu_bar=24
width=$(geometry_value "$geometry" client width)
height=$(($(geometry_value "$geometry" client height) + web_menu_bar))

step "The page"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/app/CMakeCache.txt")
site="$out/site"
rm -rf "$site"
mkdir -p "$site"
cp "$out/app/app/tamsel2.js" "$out/app/app/tamsel2.wasm" "$out/app/app/qtloader.js" "$site/"
sed -e "s/@WINDOW_WIDTH@/$width/g" -e "s/@WINDOW_HEIGHT@/$height/g" \
    packaging/web/index.html.in >"$site/index.html"
if grep -n '@[A-Z_]*@' "$site/index.html"; then
    echo "index.html keeps a place holder" >&2
    exit 1
fi
echo "Canvas: $width x $height"
cp res/tamsel2.ico "$site/favicon.ico"
cp LICENSE "$site/LICENSE.txt"
cp packaging/web/LIESMICH.txt "$site/LIESMICH.txt"
ls -l "$site"
printf 'tamsel2.wasm: %s bytes, gzip -9 %s, brotli %s\n' \
    "$(wc -c <"$site/tamsel2.wasm")" "$(gzip -9c "$site/tamsel2.wasm" | wc -c)" \
    "$(brotli -c "$site/tamsel2.wasm" | wc -c)"

if [ "${TAMSEL_WEB_SKIP_TESTS:-0}" != 1 ]; then
    step "The page in Chromium: headless, its accessibility tree, and with Orca"
    # Debian's pytest, under Debian's Python that has selenium; no cache
    # folder in the source tree.
    /usr/bin/python3 -m pytest -p no:cacheprovider --rootdir tests/web -v -s tests/web \
        --site "$site" --geometry "$geometry"
fi

step "The archive"
zip_name="tamsel2-$version-web.zip"
rm -f "$out/$zip_name"
(cd "$out" && rm -rf "tamsel2-$version-web" && cp -r site "tamsel2-$version-web" &&
    zip -q -r -X "$zip_name" "tamsel2-$version-web" && rm -rf "tamsel2-$version-web")
echo "Folder: $site"
echo "Archive: $out/$zip_name"
step "Done"

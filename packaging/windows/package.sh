#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# usage: package.sh BUILD_DIR VERSION OUT_DIR QT_SOURCE
# Checks the cross-built tamsel2.exe (GUI subsystem, no DLL but Windows' own)
# and packs it with its licence texts into OUT_DIR/tamsel2-VERSION-win64.msi
# and OUT_DIR/tamsel2-VERSION-win64-portable.zip. Needs wixl, zip, python3
# and the MinGW binutils.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$1
version=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
qt_source=$4

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Qt's project setup puts every Windows program at the top of the build.
exe=$build/tamsel2.exe
[ -f "$exe" ] || fail "no $exe"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
echo "$headers" | grep -q 'Subsystem.*(Windows GUI)' || fail "tamsel2.exe is not a GUI program"
# Only libraries every Windows has; a Qt, libgcc, libstdc++ or winpthread DLL
# would have to lie beside the exe.
dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
for dll in $dlls; do
    case "$dll" in
    advapi32.dll | comdlg32.dll | d3d9.dll | d3d11.dll | dwmapi.dll | dwrite.dll | dxgi.dll | \
        gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | netapi32.dll | ole32.dll | \
        oleaut32.dll | setupapi.dll | shell32.dll | shcore.dll | shlwapi.dll | user32.dll | \
        userenv.dll | uxtheme.dll | version.dll | winmm.dll | ws2_32.dll | wtsapi32.dll | \
        authz.dll | mpr.dll | api-ms-win-*) ;;
    *) fail "tamsel2.exe needs $dll, which Windows does not have" ;;
    esac
done
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.rsrc' || fail "tamsel2.exe has no resources"

stage=$out/stage/Tamsel2
rm -rf "$out/stage"
mkdir -p "$stage"
cp "$exe" "$stage/tamsel2.exe"
# Windows' own editors show CRLF text best.
sed 's/$/\r/' "$src/LICENSE" >"$stage/LICENSE.txt"
"$here/qt-licences.py" "$qt_source" "$stage/LICENSE-Qt.txt"

msi=$out/tamsel2-$version-win64.msi
zip=$out/tamsel2-$version-win64-portable.zip
rm -f "$msi" "$zip"
# wixl takes the files by paths relative to where it runs.
cp "$src/res/tamsel2.ico" "$out/stage/tamsel2.ico"
(cd "$out/stage" && wixl -a x64 -D Version="$version" -D StageDir=Tamsel2 -D IconFile=tamsel2.ico \
    -o "$msi" "$here/tamsel2.wxs")
# The zip unpacks into one folder Tamsel2, runnable from where it lies.
(cd "$out/stage" && zip -q -X -9 -r "$zip" Tamsel2)
ls -l "$stage/tamsel2.exe" "$msi" "$zip"

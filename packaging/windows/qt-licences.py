#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""usage: qt-licences.py QT_SOURCE OUTPUT

Writes the licence terms that tamsel2.exe must carry for the Qt inside it:
Qt's own licence and the notices of every third-party part that Qt's base
module builds into Core, Gui, Widgets and the Windows platform, from the
qt_attribution.json files of Debian's Qt source.
"""
import json
import pathlib
import sys

source = pathlib.Path(sys.argv[1])
output = pathlib.Path(sys.argv[2])

# Parts of the source that the Windows build of Tamsel2 does not contain:
# other platforms, and the modules and formats configured off.
LEFT_OUT = (
    "src/3rdparty/xcb", "src/3rdparty/wasm", "src/3rdparty/android", "src/3rdparty/libjpeg",
    "src/3rdparty/libpsl", "src/3rdparty/md4c", "src/3rdparty/VulkanMemoryAllocator",
    "src/3rdparty/forkfd", "src/3rdparty/dbus-ifaces", "src/3rdparty/gradle",
    "src/network", "src/sql", "src/xml", "src/dbus", "src/printsupport", "src/opengl",
    "src/openglwidgets", "src/concurrent", "src/plugins/sqldrivers", "src/plugins/tls",
    "src/plugins/networkinformation", "src/plugins/platforms/xcb", "src/plugins/platforms/wasm",
    "src/plugins/platforms/android", "src/plugins/platforms/cocoa", "src/plugins/platforms/ios",
    "src/plugins/platforms/eglfs", "src/plugins/platforms/linuxfb", "src/plugins/platforms/vnc",
    "src/plugins/platforms/directfb", "src/plugins/platforms/wayland",
    "src/plugins/imageformats/jpeg", "src/plugins/imageformats/gif", "src/plugins/generic",
    "src/plugins/styles/mac", "src/plugins/styles/android", "src/plugins/platforminputcontexts",
    "src/plugins/platformthemes", "src/tools", "src/android",
)

# Parts named in folders the Windows build compiles, but for other systems
# or for features configured off.
LEFT_OUT_NAMES = ("macOS", "X Server", "OpenGL", "Vulkan", "Linux Performance")

RULE = "=" * 78 + "\n"
parts = []
parts.append(
    "Licence terms of Qt in tamsel2.exe\n" + RULE +
    "tamsel2.exe contains Qt 6 (the qtbase module: Qt Core, Qt Gui, Qt Widgets\n"
    "and the Windows platform plugin), linked statically, built from Debian's\n"
    "source package qt6-base. Qt is used under the GNU Lesser General Public\n"
    "License version 3 (LGPL-3.0-only), whose text follows; it adds permissions\n"
    "to the GNU General Public License version 3 in LICENSE.txt. Tamsel2 itself\n"
    "is free software under the GNU General Public License version 3 or later:\n"
    "its complete source, with the scripts that build this program, may be\n"
    "modified and relinked with a modified Qt.\n\n"
    "Qt is Copyright (C) The Qt Company Ltd. and other contributors.\n\n")
parts.append(RULE + "GNU Lesser General Public License version 3\n" + RULE)
parts.append((source / "LICENSES" / "LGPL-3.0-only.txt").read_text(encoding="utf-8"))
parts.append("\n" + RULE + "Third-party parts inside Qt\n" + RULE)

for path in sorted(source.glob("src/**/qt_attribution.json")):
    relative = path.parent.relative_to(source).as_posix()
    if any(relative == left or relative.startswith(left + "/") for left in LEFT_OUT):
        continue
    entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
    if isinstance(entries, dict):
        entries = [entries]
    for entry in entries:
        if any(name in entry.get("Name", "") for name in LEFT_OUT_NAMES):
            continue
        lines = [entry.get("Name", entry.get("Id", relative))]
        for key in ("Version", "License", "Copyright"):
            if entry.get(key):
                lines.append(f"{key}: {entry[key]}")
        text = "\n".join(lines) + "\n"
        files = entry.get("LicenseFile") or entry.get("LicenseFiles") or []
        if isinstance(files, str):
            files = [files]
        for name in files:
            licence = path.parent / name
            if licence.is_file():
                text += "\n" + licence.read_text(encoding="utf-8", errors="replace")
        parts.append("\n" + "-" * 78 + "\n" + text)

# Windows' own editors show CRLF text best.
output.write_bytes("".join(parts).replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8"))

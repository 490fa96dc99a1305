# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers. The
# -posix variants have std::thread and std::mutex, which Qt needs; the
# -win32 variants lack them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAMSEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAMSEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMSEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMSEL_MINGW}-windres)
set(CMAKE_AR ${TAMSEL_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TAMSEL_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TAMSEL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How the browser build links a program: one place, used by the program and
# by the bare window the benchmark compares it with, so both are built alike.
#
# What the page transfers is mostly the .wasm; at link time Emscripten runs
# Binaryen's optimiser over the whole module, and -Oz asks it for the
# smallest code. bench/web.sh rebuilds with other values to show what each
# step wins.
set(TAMSEL_WEB_LINK_OPTIMIZE "-Oz" CACHE STRING
    "Emscripten's optimisation level at link time (browser build)")

function(tamsel_web_link_options target)
    target_link_options(${target} PRIVATE ${TAMSEL_WEB_LINK_OPTIMIZE})
endfunction()

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's whole start-up and run: the application, the main window
// centred and shown, the event loop. main() calls it, and so does the
// start-up benchmark, which watches for the first frame from inside.
int runTamsel2(int argc, char *argv[]);

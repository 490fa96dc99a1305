// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The baseline itself is runBaseline() in baseline.cpp, like the program's
// start-up, so that the offscreen probe runs it unchanged; this only calls
// it.
int runBaseline(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    return runBaseline(argc, argv);
}

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tamsel2.h"

int main(int argc, char *argv[])
{
    return runTamsel2(argc, argv);
}

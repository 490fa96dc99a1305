// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sansfamilies.h"

// Every Windows since 2000 has "Microsoft Sans Serif", the scalable face that
// stands in for the bitmap "MS Sans Serif" the layout was drawn for, with the
// same widths, so every caption fits its control. The rest are for a system
// without it, and for the window tests, which bring Liberation Sans along.
QStringList sansFamilies()
{
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Arial")};
}

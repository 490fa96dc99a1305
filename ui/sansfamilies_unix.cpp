// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sansfamilies.h"

// Liberation Sans has the widths of the classic Windows faces the layout was
// drawn for, so every caption fits its control; the others are fallbacks of
// similar width.
QStringList sansFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
}

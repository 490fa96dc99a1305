// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeitzone.h"

#include <cstdlib>
#include <ctime>

// Sets TZ to tz, overwriting any earlier value, or unsets it for nullptr; tzset() then makes later
// local-time conversions use the change.
void SetzeZeitzone(const char *tz)
{
    if (tz != nullptr) {
        setenv("TZ", tz, 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

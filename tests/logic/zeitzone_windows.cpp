// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeitzone.h"

#include <cstdlib>
#include <ctime>

// The Windows C runtime has neither setenv nor unsetenv; an empty value
// removes the variable.
void SetzeZeitzone(const char *tz)
{
    _putenv_s("TZ", tz != nullptr ? tz : "");
    _tzset();
}

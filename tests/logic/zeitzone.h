// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sets the TZ variable to tz, or removes it for nullptr, and makes the C
// library's local time follow it. Linux and Windows do this with different
// calls (zeitzone_posix.cpp, zeitzone_windows.cpp).
void SetzeZeitzone(const char *tz);

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader.h"

// Windows screen readers ask the window for its accessibility themselves
// when it comes to the foreground, so nothing is lost before they connect.
void attachScreenReader(QWidget * /*window*/, Announcer * /*announcer*/) {}

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader.h"

// Qt 6.4 offers a screen reader in the browser nothing to read.
void attachScreenReader(QWidget * /*window*/, Announcer * /*announcer*/) {}

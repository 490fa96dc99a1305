// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The sans-serif faces the windows ask for, best first. Each platform has its
// own list (sansfamilies_windows.cpp, sansfamilies_unix.cpp): the face whose
// widths the layout was drawn for is named differently on each.
QStringList sansFamilies();

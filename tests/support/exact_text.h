// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfield.h"

#include <QString>

// The tests read a field's exact text with the window's own reader,
// exactText(field) of textfield.h, for the dialog's fields as well.

// Where typed or pasted text lands in a field's text for a cursor position:
// within the text, and never between the halves of a surrogate pair.
int textPosition(const QString &text, int position);

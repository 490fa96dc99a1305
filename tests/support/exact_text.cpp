// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact_text.h"

#include <algorithm>

// Clamps the position into the text, then steps back out of a surrogate pair: a position 5 where
// characters 4 and 5 form one pair becomes 4.
int textPosition(const QString &text, int position)
{
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
        text.at(position - 1).isHighSurrogate()) {
        --position;
    }
    return position;
}

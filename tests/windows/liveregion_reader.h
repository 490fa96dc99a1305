// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <windows.h>

// What a screen reader learns when a window tells it that a live region has
// changed: it asks the accessibility of the event's object for its name and
// role, as NVDA does, and reads that name aloud. Beside them, where the
// region lies: its window, the window's class and size, and the caption of
// the top-level window it is part of.
struct LiveRegionReport
{
    HWND window = nullptr;
    std::wstring windowClass;
    int width = 0;
    int height = 0;
    std::wstring topLevel;
    std::wstring role;
    std::wstring name;
};

// Reads the object of an EVENT_OBJECT_LIVEREGIONCHANGED as a screen reader
// does, through AccessibleObjectFromEvent; the calling thread must have
// initialised COM.
LiveRegionReport readLiveRegion(HWND window, LONG object, LONG child);

// One line of a transcript, tab-separated in UTF-8, the name last:
// "live region", the window's handle in hex, its class, its size as WxH, the
// top-level caption, the role, the name.
std::string transcriptLine(const LiveRegionReport &report);
// The heading of such a transcript, the same columns after a '#'.
std::string transcriptHeading();

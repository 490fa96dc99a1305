// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Announcer;
class QWidget;

// The part of what a screen reader hears that differs by platform: each has
// a file of its own, chosen by CMake (screenreader_atspi.cpp for Linux's
// accessibility bus, screenreader_windows.cpp, screenreader_web.cpp).
// The main window calls it once, after it has made its controls and the
// announcer; what it attaches lives as long as the window.
void attachScreenReader(QWidget *window, Announcer *announcer);

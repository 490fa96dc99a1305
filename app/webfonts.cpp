// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Linked into the browser build only. A browser page sees none of the
// machine's fonts, so the face the layout was drawn for travels inside the
// program and is registered as soon as the application object exists, before
// the first window asks for its font.
#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>

namespace {

void registerEmbeddedFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerEmbeddedFonts)

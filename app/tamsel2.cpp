// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tamsel2.h"

#include "accessibility.h"
#include "tamsel_u1.h"
#include "zufallsquelle.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int runTamsel2(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every caption,
    // and the dialog's caption must read exactly as it is.
    QApplication::setApplicationName(QStringLiteral("Tamsel2"));
    // Ties the windows to the installed desktop entry, for its icon and name;
    // CMake passes the id the install rules name that entry with.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAMSEL_APP_ID));
    QApplication::setStyle(styleWithVisibleFocus());

    Uhrzufall zufall;
    TForm1 Form1(zufall);

    Form1.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Form1.size(),
                                          Form1.screen()->availableGeometry()));
    Form1.show();
    return QApplication::exec();
}

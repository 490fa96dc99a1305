// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes where the main window puts its controls, as the window itself says,
// for the checks that see the program only from outside (the browser tests,
// the check of the Windows packages under Wine) and for the page whose
// canvas must have the window's size. They read this file instead of
// keeping their own copy of the figures.
//
//   tamsel_window_geometry FILE
//
// Every place is x, y, width, height in pixels from the top left corner of
// the client area: the window below its menu bar, status bar included (the
// menu bar itself lies above it). The dialog's controls count from the
// dialog's own top left corner.
#include "blocklist.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <cstdio>

namespace {

QJsonObject place(const QRect &rect)
{
    return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QJsonObject size(const QSize &size)
{
    return {{"width", size.width()}, {"height", size.height()}};
}

// Every control of `top` with a name of ours (Qt names its own inner parts
// "qt_..."), at its place from `origin` of the top-level window. Popups and
// the dialog are windows of their own and left out.
QJsonObject controlsOf(QWidget &top, QPoint origin)
{
    QJsonObject controls;
    for (QWidget *control : top.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || control->window() != &top) {
            continue;
        }
        const QPoint at = control->mapTo(&top, QPoint(0, 0)) - origin;
        controls.insert(name, place(QRect(at, control->size())));
    }
    return controls;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    // Made, shown and laid out as the window tests make it.
    WindowFixture f;
    if (!f.active) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }
    TForm1 &window = f.window;
    const int menuBar = f.Form1.MainMenu1->height();
    const QPoint client(0, menuBar);

    // As the program starts: a task would widen the label of the equation.
    const QJsonObject controls = controlsOf(window, client);

    // A task, so the list holds blocks and its rows can be measured.
    WindowFixture::click(f.Form1.bNeu);
    BlockList *list = f.Form1.lbAuswahl;
    if (list->count() == 0) {
        std::fprintf(stderr, "no blocks in the list after Neu\n");
        return 1;
    }
    const QRect row = list->visualItemRect(list->item(0));
    const QRect firstRow(list->viewport()->mapTo(&window, row.topLeft()) - client, row.size());

    TForm2 &dialog = f.Form2;
    const QJsonObject geometry{
        {"window", size(window.size())},
        {"menuBar", QJsonObject{{"height", menuBar}}},
        {"client", size(window.size() - QSize(0, menuBar))},
        {"statusBar", QJsonObject{{"height", f.Form1.StatusBar->height()}}},
        {"blockList", QJsonObject{{"rowHeight", row.height()}, {"firstRow", place(firstRow)}}},
        {"controls", controls},
        {"dialog", QJsonObject{{"width", dialog.width()},
                               {"height", dialog.height()},
                               {"controls", controlsOf(dialog, QPoint(0, 0))}}},
    };

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(geometry).toJson()) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_controls.h"

#include "blocklist.h"
#include "textfield.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtGlobal>

// Searches the whole subtree, not only direct children, so controls inside group boxes are found;
// QMetaObject::cast accepts the asked type or any subclass of it, and the first match in
// findChildren's order is taken.
QObject *namedChild(const QObject &parent, const QString &name, const QMetaObject &type)
{
    for (QObject *child : parent.findChildren<QObject *>(name)) {
        if (type.cast(child) != nullptr) {
            return child;
        }
    }
    // qFatal does not return, so no value follows it; the message names the parent, the type and
    // the name that was not found.
    qFatal("%s has no %s named %s", qPrintable(parent.objectName()), type.className(),
           qPrintable(name));
}

// Members are looked up in their declaration order, so the first missing control stops the run and
// a constructed MainControls holds no null pointer; StatusPanel0 to 2 fill panels in order, so
// each index equals its Panel value.
MainControls::MainControls(TForm1 &window)
    : window(window), StatusBar(named<QStatusBar>(window, "StatusBar")),
      Panel1(named<QFrame>(window, "Panel1")), bNeu(named<QPushButton>(window, "bNeu")),
      cbAdd(named<QCheckBox>(window, "cbAdd")), cbSub(named<QCheckBox>(window, "cbSub")),
      cbMult(named<QCheckBox>(window, "cbMult")), cbDiv(named<QCheckBox>(window, "cbDiv")),
      GroupBox1(named<QGroupBox>(window, "GroupBox1")), lTerm(named<QLabel>(window, "lTerm")),
      GroupBox2(named<QGroupBox>(window, "GroupBox2")),
      lbAuswahl(named<BlockList>(window, "lbAuswahl")),
      GroupBox3(named<QGroupBox>(window, "GroupBox3")),
      bPruefe(named<QPushButton>(window, "bPruefe")),
      bWiederhole(named<QPushButton>(window, "bWiederhole")),
      Image1(named<QLabel>(window, "Image1")), Image2(named<QLabel>(window, "Image2")),
      MainMenu1(named<QMenuBar>(window, "MainMenu1")), Ende1(named<QAction>(window, "Ende1")),
      Neu1(named<QAction>(window, "Neu1")), Prfe1(named<QAction>(window, "Prfe1")),
      Wiederhole1(named<QAction>(window, "Wiederhole1")),
      Aufgabenart1(named<QMenu>(window, "Aufgabenart1")), mTW(named<QAction>(window, "mTW")),
      mWT(named<QAction>(window, "mWT")), Memo(named<TextField>(window, "Memo")),
      lWortform(named<TextField>(window, "lWortform")),
      bHilfe(named<QPushButton>(window, "bHilfe")), panels{named<QLabel>(window, "StatusPanel0"),
                                                           named<QLabel>(window, "StatusPanel1"),
                                                           named<QLabel>(window, "StatusPanel2")}
{}

QLabel *MainControls::statusPanel(Panel panel) const
{
    // The Panel value is the index, so Panel::Value, which is 2, reads StatusPanel2; at() throws
    // for any index past 2.
    return panels.at(static_cast<std::size_t>(panel));
}

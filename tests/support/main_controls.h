// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tamsel_u1.h"

#include <QObject>
#include <QString>
#include <array>

class BlockList;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class TextField;

// The child of `parent` with this object name and type. A control that is
// not there ends the test run at once with its name, instead of a null
// pointer crashing it somewhere later.
QObject *namedChild(const QObject &parent, const QString &name, const QMetaObject &type);

template <typename T> T *named(const QObject &parent, const char *name)
{
    return static_cast<T *>(namedChild(parent, QLatin1String(name), T::staticMetaObject));
}

// The status bar's three panels, left to right: the verdict, one the
// program leaves empty, and the value of x after a right answer.
enum class Panel
{
    Verdict,
    Spare,
    Value,
};

// The main window's controls under their own names, found by object name
// as a pupil finds them by caption; the window keeps its members to itself.
struct MainControls
{
    explicit MainControls(TForm1 &window);

    QLabel *statusPanel(Panel panel) const;
    const Uebung &uebung() const { return window.uebung(); }

    TForm1 &window;
    QStatusBar *StatusBar;
    QFrame *Panel1;
    QPushButton *bNeu;
    QCheckBox *cbAdd;
    QCheckBox *cbSub;
    QCheckBox *cbMult;
    QCheckBox *cbDiv;
    QGroupBox *GroupBox1;
    QLabel *lTerm;
    QGroupBox *GroupBox2;
    BlockList *lbAuswahl;
    QGroupBox *GroupBox3;
    QPushButton *bPruefe;
    QPushButton *bWiederhole;
    QLabel *Image1;
    QLabel *Image2;
    QMenuBar *MainMenu1;
    QAction *Ende1;
    QAction *Neu1;
    QAction *Prfe1;
    QAction *Wiederhole1;
    QMenu *Aufgabenart1;
    QAction *mTW;
    QAction *mWT;
    TextField *Memo;
    TextField *lWortform;
    QPushButton *bHilfe;
    std::array<QLabel *, 3> panels;
};

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtung.h"
#include "uebung.h"
#include "zufallsquelle.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Announcer;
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
class TForm2;
class TextField;

// The main window and, hidden until "Hilfe", its solutions dialog. It owns
// the one exercise state; every command is one of its handlers, which read
// the controls, call the exercise logic and write the controls back. The
// window keeps no state beside its controls, and keeps them to itself:
// tests and tools find them by their object names, as the pupil finds them
// by their captions.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // The random source is the program's clock-seeded one, or a scripted one
    // in tests. On return the window is fully built, FormCreate has run and
    // the dialog exists, hidden; neither is shown yet.
    explicit TForm1(Zufallsquelle &zufall, QWidget *parent = nullptr);

    // The exercise state behind the controls, read-only.
    const Uebung &uebung() const { return Uebung_; }

protected:
    bool event(QEvent *event) override;

private slots:
    void bNeuClick();
    void FormCreate();
    void lbAuswahlClick();
    void bWiederholeClick();
    void bPruefeClick();
    void Ende1Click();
    void mTWClick();
    void mWTClick();
    void bHilfeClick();

private:
    // The status bar's three panels, left to right: the verdict, one the
    // program leaves empty, and the value of x after a right answer.
    enum class Panel
    {
        Verdict,
        Spare,
        Value,
    };

    // Where an attempt at a task stands; each decides which of the
    // attempt's controls are offered.
    enum class Attempt
    {
        NoTask,
        Answering,
        Right,
        Wrong,
    };

    // What a command leaves the pupil with: the texts it writes, where the
    // attempt stands, where the focus goes and the sentence the screen
    // reader says. A field left unset stays as it was.
    struct Outcome
    {
        std::optional<Richtung> direction{};
        std::optional<QString> task{};
        std::optional<QStringList> blocks{};
        QString appended{};
        std::optional<Attempt> attempt{};
        // After a new task, "Wiederhole" is not offered until the check.
        bool withdrawWiederhole = false;
        QString verdict{};
        QString value{};
        // The control that takes the focus: always, or only from a control
        // the outcome hides.
        QWidget *focus = nullptr;
        bool focusAlways = false;
        QString spoken{};
    };

    // Writes an outcome to the window, in one order for every command.
    void present(const Outcome &outcome);
    void showDirection(Richtung direction);

    void buildControls();
    void buildMenu();
    void buildStatusBar();
    void connectCommands();
    void setTabOrderChain();

    Richtung richtung() const;
    QLabel *statusPanel(Panel panel) const;
    void setTerm(const QString &text);
    void setStatus(Panel panel, const QString &text);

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
    // A child of the window: it opens centred over it and goes with it.
    TForm2 *Form2;

    Zufallsquelle &zufall;
    Announcer *announcer = nullptr;
    std::array<QLabel *, 3> panels{};
    Uebung Uebung_;
};

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_state.h"
#include "window_test.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>

// Every way a pupil (or the program) can touch the list, and how many
// blocks each must append. The task is posed as its question, so the list
// holds the five equation blocks in palette order, all in view:
// 0 "=", 1 "x", 2 "1234", 3 "+", 4 "5678".
class BlockListTest : public WindowTest
{
    Q_OBJECT

private:
    QPoint inWindow(QPoint imViewport) const
    {
        // Converts a viewport point into main-window coordinates, for the steps whose events go
        // through the window handle.
        return w->lbAuswahl->viewport()->mapTo(&w->window, imViewport);
    }

    // One step of a row's script; false if the step is not understood.
    bool perform(const QString &schritt)
    {
        QWidget *viewport = w->lbAuswahl->viewport();
        // Reads the row number that follows the step's prefix: "click3" takes mid(5), giving "3",
        // and centreOf(3); "window3" takes mid(6).
        const auto zeile = [&](int ab) { return f->centreOf(schritt.mid(ab).toInt()); };
        if (schritt.startsWith("click")) {
            // A "click" step goes straight to the viewport and skips the window system's hit
            // testing.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, zeile(5));
        } else if (schritt.startsWith("right")) {
            QTest::mouseClick(viewport, Qt::RightButton, {}, zeile(5));
        } else if (schritt.startsWith("window")) {
            // Through the window system, as a real mouse arrives.
            QTest::mouseClick(w->window.windowHandle(), Qt::LeftButton, {}, inWindow(zeile(6)));
        } else if (schritt.startsWith("double")) {
            // Sent through the window; the data row expects a double click to choose twice.
            QTest::mouseDClick(w->window.windowHandle(), Qt::LeftButton, {}, inWindow(zeile(6)));
        } else if (schritt.startsWith("drag")) {
            // "drag0-2" gives mid(4) = "0-2", which splits into the start row 0 and the end row 2.
            const QStringList von = schritt.mid(4).split('-');
            const QPoint start = f->centreOf(von[0].toInt());
            const QPoint ende = f->centreOf(von[1].toInt());
            QTest::mousePress(viewport, Qt::LeftButton, {}, start);
            // The pointer moves through the midpoint to the end before release; the data row
            // expects a single choice, of the end row's "1234".
            QTest::mouseMove(viewport, (start + ende) / 2);
            QTest::mouseMove(viewport, ende);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, ende);
        } else if (schritt == "below") {
            // Five rows of rowHeight fill the top of the view, so y = 5 × rowHeight + 10 lies
            // below the last entry and hits none.
            QTest::mouseClick(viewport, Qt::LeftButton, {},
                              QPoint(50, 5 * BlockList::rowHeight + 10));
        } else if (schritt == "tab") {
            // From the question field, which stands before the list.
            w->Memo->setFocus();
            QTest::keyClick(w->Memo, Qt::Key_Tab);
            // The step counts as failed unless Tab really moved the focus into the list.
            return QApplication::focusWidget() == w->lbAuswahl;
        } else if (schritt == "refill") {
            // Prüfe offers Wiederhole, whose shuffle here keeps the order.
            f->script(unshuffled(5));
            // Prüfe comes first because the check is what enables Wiederhole.
            QTest::mouseClick(w->bPruefe, Qt::LeftButton);
            QTest::mouseClick(w->bWiederhole, Qt::LeftButton);
        } else if (schritt == "new") {
            // After the task and the unshuffled order comes one more 0, which the question
            // direction draws to pick the wording of the question.
            f->script(joined({taskScript(1, 1234, 5678), unshuffled(5), {0}}));
            QTest::mouseClick(w->bNeu, Qt::LeftButton);
        } else if (schritt.startsWith("key")) {
            static const QMap<QString, QPair<int, Qt::KeyboardModifiers>> tasten{
                {"Down", {Qt::Key_Down, {}}},
                {"Up", {Qt::Key_Up, {}}},
                {"Home", {Qt::Key_Home, {}}},
                {"End", {Qt::Key_End, {}}},
                {"Space", {Qt::Key_Space, {}}},
                {"CtrlSpace", {Qt::Key_Space, Qt::ControlModifier}},
                {"PageDown", {Qt::Key_PageDown, {}}},
                {"X", {Qt::Key_X, {}}},
            };
            // "keyDown" gives mid(3) = "Down", the key name looked up in the table.
            const auto taste = tasten.find(schritt.mid(3));
            if (taste == tasten.end()) {
                return false;
            }
            QTest::keyClick(w->lbAuswahl, Qt::Key(taste->first), taste->second);
        } else {
            return false;
        }
        // True means only that the step was sent, not that it chose anything.
        return true;
    }

private slots:
    // Every row starts from the equation blocks of one task, in palette order.
    void init()
    {
        WindowTest::init();
        // If the base init failed, the fixture is not usable, so nothing more is set up.
        if (QTest::currentTestFailed()) {
            return;
        }
        // The question direction makes the list show the five equation blocks.
        w->mWT->trigger();
        f->script(joined({taskScript(1, 1234, 5678), unshuffled(5), {0}}));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
        // A mismatch here fails the test function before its own body runs.
        QCOMPARE(f->entries(), (QStringList{"=", "x", "1234", "+", "5678"}));
    }

    void eineWahlJeHandlung_data()
    {
        // A row gives steps separated by spaces, the answer line expected afterwards, and the
        // number of chosen signals expected.
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("wahlen");

        // clang-format off
        QTest::newRow("click on a new entry") << "click1" << "x " << 1;
        QTest::newRow("click on the selected entry again") << "click1 click1" << "x x " << 2;
        QTest::newRow("clicks on two entries") << "click1 click3" << "x + " << 2;
        QTest::newRow("click through the window system") << "window3 window3" << "+ + " << 2;
        QTest::newRow("double click is two clicks") << "double2" << "1234 1234 " << 2;
        QTest::newRow("press dragged to another entry") << "drag0-2" << "1234 " << 1;
        QTest::newRow("click below the entries") << "below" << "" << 0;
        // The right click appends nothing; only the earlier left click on "=" counts.
        QTest::newRow("right click") << "click0 right1" << "= " << 1;
        QTest::newRow("arrow keys") << "click0 keyDown keyDown keyUp" << "= x 1234 x " << 4;
        QTest::newRow("Home and End") << "click2 keyEnd keyHome" << "1234 5678 = " << 3;
        // End on the last row does not move the current row, so it chooses nothing.
        QTest::newRow("End on the last entry") << "click4 keyEnd" << "5678 " << 1;
        // All five rows are in view, so PageDown jumps to the last row, "5678".
        QTest::newRow("page down") << "click0 keyPageDown" << "= 5678 " << 2;
        // Typing X moves to the entry starting with "x" and chooses it.
        QTest::newRow("typing the start of an entry") << "click0 keyX" << "= x " << 2;
        QTest::newRow("Ctrl+Space clears the selection") << "click1 keyCtrlSpace" << "x " << 2;
        QTest::newRow("focus moved into the list") << "tab" << "" << 0;
        // Gaining the focus makes row 0 current without selecting it, so Down moves to row 1, "x".
        QTest::newRow("focus in, then Down") << "tab keyDown" << "x " << 1;
        QTest::newRow("focus in, then Space") << "tab keySpace" << "= " << 1;
        QTest::newRow("Wiederhole fills the list") << "click1 refill" << "" << 1;
        QTest::newRow("Neu fills the list") << "click3 new" << "" << 1;
        QTest::newRow("click after a fill") << "click1 refill click1" << "x " << 2;
        // A fill leaves no current row, so Down goes to row 0, "=".
        QTest::newRow("Down after a fill") << "click3 refill keyDown" << "= " << 2;
        // clang-format on
    }

    void eineWahlJeHandlung()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, antwort);
        QFETCH(int, wahlen);
        // The spy counts the chosen signals over all the steps of the row.
        QSignalSpy gewaehlt(w->lbAuswahl, &BlockList::chosen);
        for (const QString &schritt : schritte.split(' ')) {
            QVERIFY2(perform(schritt), qPrintable("step " + schritt));
        }
        QCOMPARE(f->answer(), antwort);
        QCOMPARE(gewaehlt.count(), wahlen);
        // Refills use unshuffled scripts, so after every row the list is the same as at the start.
        QCOMPARE(f->entries(), (QStringList{"=", "x", "1234", "+", "5678"}));
    }

    void eintraege()
    {
        BlockList *liste = w->lbAuswahl;
        QCOMPARE(liste->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!liste->isSortingEnabled());
        QVERIFY(liste->selectedItems().isEmpty());
        for (int i = 0; i < liste->count(); ++i) {
            // Every row must be exactly 29 pixels high.
            QCOMPARE(liste->visualItemRect(liste->item(i)).height(), 29);
        }
        // The five equation blocks fit without a scroll bar.
        QVERIFY(!liste->verticalScrollBar()->isVisible());

        // The 21 word blocks need the scroll bar, and keep the order given.
        w->mTW->trigger();
        // reversedShuffle(21) scripts a shuffle that shows the word palette in reverse order.
        f->script(joined({taskScript(1, 1234, 5678), reversedShuffle(21)}));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
        QStringList erwartet = wordPalette("1234", "5678");
        std::reverse(erwartet.begin(), erwartet.end());
        QCOMPARE(f->entries(), erwartet);
        // QTRY, because the scroll bar's visibility updates only after layout.
        QTRY_VERIFY(liste->verticalScrollBar()->isVisible());
        // With the order reversed, row 20 shows palette block 1, "addieren".
        f->clickRow(20);
        QCOMPARE(f->answer(), QStringLiteral("addieren "));
    }

    void gleicheZahlenInBeidenBloecken()
    {
        // Kind 0 with 7 and 7, so two rows show "7": row 2 and row 4.
        f->script(joined({taskScript(0, 7, 7), unshuffled(5), {0}}));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
        // clickTexts finds only the first "7", at row 2.
        f->clickTexts({"7", "+", "x", "="});
        // Row 4, the second "7", can only be reached by its row number.
        f->clickRow(4);
        QCOMPARE(f->answer(), QStringLiteral("7 + x = 7 "));
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        // 7 + x = 7 holds for x = 0, so the value panel shows 0.
        QCOMPARE(f->panel(Panel::Value), QStringLiteral("Wert: 0"));
    }
};

// Creates the application and runs every private test slot of the class.
QTEST_MAIN(BlockListTest)
#include "blocklist_test.moc"

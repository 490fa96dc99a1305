// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact_text.h"
#include "geometry_file.h"
#include "window_state.h"
#include "window_test.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

namespace {

const QStringList wortlauteTyp1{
    "zu welcher Zahl muss man die Zahl 1234 addieren um die Zahl 5678 zu erhalten ?",
    "zu welcher Zahl muss man 1234 addieren um die Zahl 5678 zu erhalten ?",
    "zu welcher Zahl muss man die Zahl 1234 addieren um 5678 zu erhalten ?",
    "zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ?",
};

const QStringList wortlauteTyp0{
    "welche Zahl muss man zu der Zahl 12 addieren um die Zahl 30 zu erhalten ?",
    "welche Zahl muss man zur Zahl 12 addieren um die Zahl 30 zu erhalten ?",
    "welche Zahl muss man zu 12 addieren um die Zahl 30 zu erhalten ?",
    "welche Zahl muss man zu der Zahl 12 addieren um 30 zu erhalten ?",
    "welche Zahl muss man zur Zahl 12 addieren um 30 zu erhalten ?",
    "welche Zahl muss man zu 12 addieren um 30 zu erhalten ?",
};

} // namespace

class Form2Test : public WindowTest
{
    Q_OBJECT

private:
    // Starts a task as the pupil would. When the equation is asked, mWT is triggered before
    // anything else, so the task is made in that direction. The script is then queued: the task's
    // own values, unshuffled(5) for the equation or unshuffled(21) for a wording, and a final 0.
    // Only then is "Neu" clicked, so the click finds the script already set.
    void neu(bool gleichungGefragt, int typ, int zahl1, int zahl2)
    {
        if (gleichungGefragt) {
            w->mWT->trigger();
        }
        f->script(
            joined({taskScript(typ, zahl1, zahl2), unshuffled(gleichungGefragt ? 5 : 21), {0}}));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
    }

    // What the dialog showed while it was open.
    struct Sight
    {
        // Stays false if the callback never ran, so a dialog that failed to open shows up as not
        // open.
        bool offen = false;
        // True only if the dialog was the application's active modal widget while the snapshot was
        // taken.
        bool modal = false;
        QString antwort;
        // Split on newlines, one entry per line. QString::split keeps empty parts, so an empty
        // field gives one empty entry and never an empty list.
        QStringList antworten;
        // Compared across openings in ersterPlatzMittigDannDerLetzte to check where the dialog is
        // placed.
        QPoint platz;
    };

    // Records what the dialog shows while openSolutions holds it open, then runs the optional
    // extra steps in the same callback. By the time this returns the tests expect the dialog
    // hidden again, so the returned Sight is the only record of what it showed.
    Sight hilfe(const std::function<void()> &waehrenddessen = {})
    {
        Sight anblick;
        // The snapshot is taken before waehrenddessen runs, so typing into the fields or closing
        // the dialog inside it never alters the recorded values.
        f->openSolutions([&] {
            anblick.offen = d->isVisible();
            anblick.modal = QApplication::activeModalWidget() == d;
            anblick.antwort = exactText(d->rAntwort);
            anblick.antworten = exactText(d->rAntworten).split('\n');
            anblick.platz = d->pos();
            // The default argument is an empty std::function, which must not be called.
            if (waehrenddessen) {
                waehrenddessen();
            }
        });
        return anblick;
    }

private slots:
    // The dialog's fixed frame. Its minimum and maximum are both 311 by 270, so it cannot be
    // resized. It is a Tool window with a close button but no minimise or maximise button, and it
    // is hidden until asked for.
    void fenster()
    {
        QCOMPARE(d->windowTitle(), QStringLiteral("Mögliche Antwort(en):"));
        QCOMPARE(d->minimumSize(), QSize(311, 270));
        QCOMPARE(d->maximumSize(), QSize(311, 270));
        const Qt::WindowFlags flags = d->windowFlags();
        // Masking with Qt::WindowType_Mask compares only the window type and leaves out the hint
        // bits checked next.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d->font().pixelSize(), 11);
        QVERIFY(d->isHidden());
        // "Zurück" is neither default nor auto-default, so Enter in a field does not press it;
        // schliessen checks that the line break stays in the field instead.
        QVERIFY(!d->bZurueck->autoDefault());
        QVERIFY(!d->bZurueck->isDefault());
        QCOMPARE(d->Label1->text(), QStringLiteral("Deine Antwort:"));
        QCOMPARE(d->Label2->text(), QStringLiteral("Richtige Antwort(en):"));
        QCOMPARE(d->bZurueck->text(), QStringLiteral("Zurück"));
        // The caption plus 12 pixels must fit the button's 75-pixel width: a 60-pixel advance
        // gives 72, which passes.
        QVERIFY(d->bZurueck->fontMetrics().horizontalAdvance("Zurück") + 12 <= 75);
        // The answer field never shows a vertical bar; the list field shows one only when its
        // lines overflow.
        QCOMPARE(d->rAntwort->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(d->rAntworten->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Both fields accept typing; mehrmalsGeoeffnet checks that nothing typed there stays or
        // counts.
        QVERIFY(!d->rAntwort->isReadOnly());
        QVERIFY(!d->rAntworten->isReadOnly());
    }

    // Designed places within the dialog, shared row by row by steuerelemente and geometrieDatei.
    void steuerelemente_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("lage");
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 70, 13);
        QTest::newRow("rAntwort") << "rAntwort" << QRect(8, 24, 297, 57);
        QTest::newRow("Label2") << "Label2" << QRect(8, 88, 99, 13);
        QTest::newRow("rAntworten") << "rAntworten" << QRect(8, 104, 297, 129);
        QTest::newRow("bZurueck") << "bZurueck" << QRect(112, 240, 75, 25);
    }

    void steuerelemente()
    {
        QFETCH(QString, name);
        QFETCH(QRect, lage);
        // Looked up by object name, so a renamed widget fails at the null check rather than
        // further down.
        auto *control = d->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->pos(), lage.topLeft());
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // A label follows its text: at least as wide as it, never cut.
            QVERIFY(label->width() >= label->sizeHint().width());
            // rAntwort and rAntworten start at x=8 and are 297 wide, so their last column is 304.
            // A label's right() below 305 keeps it within the fields' right edge.
            QVERIFY(label->geometry().right() < 305);
        } else {
            // Every control other than a label must have exactly its designed size.
            QCOMPARE(control->size(), lage.size());
        }
    }

    // The geometry file, which the checks from outside the program read,
    // holds the dialog as designed: they find its list and "Zurück" there.
    void geometrieDatei_data() { steuerelemente_data(); }

    // Skips when geometryFile returns nothing, which happens when TAMSEL_GEOMETRY is unset. Places
    // in the "dialog" entry are compared as given, relative to the dialog itself. placeIn turns a
    // missing entry into an empty rectangle, so presence is checked first, with the name as the
    // failure message.
    void geometrieDatei()
    {
        const std::optional<QJsonObject> datei = geometryFile();
        if (!datei) {
            QSKIP("this build writes no geometry file");
        }
        QFETCH(QString, name);
        QFETCH(QRect, lage);
        const QJsonObject dialog = datei->value("dialog").toObject();
        QCOMPARE(dialog.value("width").toInt(), 311);
        QCOMPARE(dialog.value("height").toInt(), 270);
        const QJsonObject orte = dialog.value("controls").toObject();
        QVERIFY2(orte.contains(name), qPrintable(name));
        const QRect ort = placeIn(orte, name);
        QCOMPARE(ort.topLeft(), lage.topLeft());
        // A label's size follows its text, as above.
        if (qobject_cast<QLabel *>(d->findChild<QWidget *>(name)) == nullptr) {
            QCOMPARE(ort.size(), lage.size());
        }
    }

    // Each row gives whether the equation is asked, the task's kind and numbers, the text pasted
    // into the answer line, and the lines expected in the right-answers field.
    void hilfeZeigtDieAntworten_data()
    {
        QTest::addColumn<bool>("gleichungGefragt");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("zahl1");
        QTest::addColumn<int>("zahl2");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("antworten");

        // The last row mixes this non-breaking space with ordinary spaces and a newline, to check
        // that the dialog copies the pupil's text character for character.
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("empty line, wordings of kind 1")
            << false << 1 << 1234 << 5678 << "" << wortlauteTyp1;
        QTest::newRow("six wordings of kind 0")
            << false << 0 << 12 << 30 << "welche Zahl " << wortlauteTyp0;
        QTest::newRow("the equation")
            << true << 1 << 1234 << 5678 << "x + 1234 = 5678" << QStringList{"x + 1234 = 5678"};
        QTest::newRow("answer line kept exactly")
            << true << 7 << 9998 << 2 << " x" + nbsp + ": 2  =\n4999 "
            << QStringList{"9998 : x = 2"};
    }

    // All four operation boxes are checked before the task is made. The pasted answer must be
    // judged "falsch", and the window's state is taken just then. After opening and closing the
    // dialog, that state must be the same line for line. While open, the dialog must have been
    // visible and modal, shown the pasted text exactly, and listed the expected answers.
    void hilfeZeigtDieAntworten()
    {
        QFETCH(bool, gleichungGefragt);
        QFETCH(int, typ);
        QFETCH(int, zahl1);
        QFETCH(int, zahl2);
        QFETCH(QString, eingabe);
        QFETCH(QStringList, antworten);
        for (QCheckBox *box : {w->cbAdd, w->cbSub, w->cbMult, w->cbDiv}) {
            box->setChecked(true);
        }
        neu(gleichungGefragt, typ, zahl1, zahl2);
        WindowFixture::pasteText(w->lWortform, eingabe);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("falsch"));
        const WindowState vorher = windowState(*f);

        const Sight anblick = hilfe();
        QVERIFY(anblick.offen);
        QVERIFY(anblick.modal);
        QCOMPARE(anblick.antwort, eingabe);
        QCOMPARE(anblick.antworten, antworten);
        QVERIFY(d->isHidden());
        QCOMPARE(lines(windowState(*f)), lines(vorher));
    }

    // Three openings of the same wrongly answered task. Text typed into both dialog fields the
    // first time stays out of the main answer line and out of later openings. The second opening
    // shows the answer built by clicking the blocks "zu" and "welcher Zahl", with its trailing
    // space, next to the four wordings again. "Hilfe" stays shown afterwards.
    void mehrmalsGeoeffnet()
    {
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        // The pupil types into both fields; nothing of it stays or counts.
        const Sight erster = hilfe([&] {
            QTest::keyClicks(d->rAntwort, "abc");
            QTest::keyClicks(d->rAntworten, "xyz");
        });
        QCOMPARE(erster.antworten, wortlauteTyp1);
        QCOMPARE(f->answer(), QString());

        f->clickTexts({"zu", "welcher Zahl"});
        const Sight zweiter = hilfe();
        QCOMPARE(zweiter.antwort, QStringLiteral("zu welcher Zahl "));
        QCOMPARE(zweiter.antworten, wortlauteTyp1);
        const Sight dritter = hilfe();
        QCOMPARE(dritter.antworten, wortlauteTyp1);
        QVERIFY(!w->bHilfe->isHidden());
    }

    // The direction is switched after the verdict, and the next opening lists answers for the
    // current direction: the equation after mWT, the four wordings again after mTW. The direction
    // in which the task was judged does not decide the list.
    void richtungGewechseltNachDemUrteil()
    {
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        w->mWT->trigger();
        QCOMPARE(hilfe().antworten, QStringList{"x + 1234 = 5678"});
        w->mTW->trigger();
        QCOMPARE(hilfe().antworten, wortlauteTyp1);
    }

    // The clicks go to the main window's QWindow at 40,40 inside "Neu" and "Wiederhole", mapped
    // into window coordinates. The window's state must then be unchanged.
    void hauptfensterNimmtNichtsAn()
    {
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        const WindowState vorher = windowState(*f);
        // Clicks through the window system, as a real mouse: the modal
        // dialog blocks them.
        hilfe([&] {
            const QPoint neuKnopf = w->bNeu->mapTo(&w->window, QPoint(40, 40));
            QTest::mouseClick(w->window.windowHandle(), Qt::LeftButton, {}, neuKnopf);
            QTest::mouseClick(w->window.windowHandle(), Qt::LeftButton, {},
                              w->bWiederhole->mapTo(&w->window, QPoint(40, 40)));
        });
        QCOMPARE(lines(windowState(*f)), lines(vorher));
    }

    void schliessen_data()
    {
        // weg chooses how the dialog is left; geschlossen says whether it must already be hidden
        // inside the callback.
        QTest::addColumn<int>("weg"); // 0 "Zurück", 1 close box, 2 Enter in a field
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Zurück") << 0 << true;
        QTest::newRow("close box") << 1 << true;
        QTest::newRow("Enter in a field") << 2 << false;
    }

    // With Enter in a field, the dialog stays open inside the callback and the field receives the
    // line break, so it holds exactly "\n". In all three cases the dialog is hidden once hilfe
    // returns, and "Hilfe" stays shown.
    void schliessen()
    {
        QFETCH(int, weg);
        QFETCH(bool, geschlossen);
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        // Hiddenness is recorded inside the callback, the only moment when a dialog that is still
        // open can be seen.
        bool nachher = false;
        QString getippt;
        hilfe([&] {
            if (weg == 0) {
                QTest::mouseClick(d->bZurueck, Qt::LeftButton);
            } else if (weg == 1) {
                d->close();
            } else {
                d->rAntwort->setFocus();
                QTest::keyClick(d->rAntwort, Qt::Key_Return);
                getippt = d->rAntwort->toPlainText();
            }
            nachher = d->isHidden();
        });
        QCOMPARE(nachher, geschlossen);
        if (weg == 2) {
            QCOMPARE(getippt, QStringLiteral("\n"));
        }
        QVERIFY(d->isHidden());
        QVERIFY(!w->bHilfe->isHidden());
    }

    // Starting in rAntwort, three Tabs must visit rAntworten, then bZurueck, then rAntwort again.
    // The chain wraps within the dialog, and the labels take no focus.
    void tabReihenfolge()
    {
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        QStringList besucht;
        hilfe([&] {
            // Offscreen, a tool window is never made active, so the keys go
            // to the dialog's own focus widget.
            d->rAntwort->setFocus();
            for (int i = 0; i < 3; ++i) {
                // Each Tab is sent to the dialog's current focus widget, not to the application's
                // focus widget.
                QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
                besucht.append(d->focusWidget()->objectName());
            }
        });
        QCOMPARE(besucht, (QStringList{"rAntworten", "bZurueck", "rAntwort"}));
    }

    // The first opening centres the dialog's frame on the main window's frame, within a Manhattan
    // distance of 4 (offsets of 2 and 2 pass). The dialog is then moved to 40,50 through its
    // QWindow. Later openings must come back at that spot, even after the main window has moved to
    // 300,200: the remembered place wins over centring.
    void ersterPlatzMittigDannDerLetzte()
    {
        neu(false, 1, 1234, 5678);
        QTest::mouseClick(w->bPruefe, Qt::LeftButton);
        QPoint mitteDialog;
        QPoint verschoben;
        const Sight erster = hilfe([&] {
            mitteDialog = d->frameGeometry().center();
            // As the window manager moves it when the pupil drags it.
            d->windowHandle()->setPosition(40, 50);
            // A short wait lets the move through the QWindow reach the widget before pos() is
            // read.
            QTest::qWait(10);
            verschoben = d->pos();
        });
        const QPoint mitteFenster = w->window.frameGeometry().center();
        QVERIFY2((mitteDialog - mitteFenster).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("dialog centre %1,%2, window centre %3,%4")
                                .arg(mitteDialog.x())
                                .arg(mitteDialog.y())
                                .arg(mitteFenster.x())
                                .arg(mitteFenster.y())));
        // The move must really have changed the place; otherwise the later equality checks would
        // prove nothing.
        QVERIFY(erster.platz != verschoben);

        w->window.move(300, 200);
        QCOMPARE(hilfe().platz, verschoben);
        QCOMPARE(hilfe().platz, verschoben);
    }
};

// QTEST_MAIN creates the application and runs every private slot, each _data slot feeding its
// namesake row by row.
QTEST_MAIN(Form2Test)
#include "form2_test.moc"

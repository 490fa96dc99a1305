// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fragen.h"
#include "geometry_file.h"
#include "window_state.h"
#include "window_test.h"

#include <QFile>
#include <QFontInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

namespace {

// The widest texts a task can put on screen: every wording of every kind
// and every equation, with four-digit numbers.
QStringList widestTexts(bool gleichungen)
{
    // For each kind from 0 to 7, a task is built with both numbers 9999 and "*". Either its
    // equation is collected, or all of its wordings are, each converted from std::string.
    QStringList texte;
    for (int typ = 0; typ < 8; ++typ) {
        Aufgabe aufgabe;
        aufgabe.Aufgabentyp = typ;
        aufgabe.Zahl1 = 9999;
        aufgabe.Zahl2 = 9999;
        aufgabe.Rechenzeichen = "*";
        if (gleichungen) {
            texte.append(QString::fromStdString(Gleichungstext(aufgabe)));
            // With gleichungen, only the single equation of each kind is taken and its wordings
            // are skipped.
            continue;
        }
        Fragevarianten fragen;
        std::int32_t anzahl = 0;
        // FragenDerAufgabe fills fragen and sets anzahl to the number of valid entries. Only the
        // first anzahl entries are read, so an anzahl of 0 adds nothing for that kind.
        FragenDerAufgabe(aufgabe, anzahl, fragen);
        for (std::int32_t p = 0; p < anzahl; ++p) {
            texte.append(QString::fromStdString(fragen[static_cast<std::size_t>(p)]));
        }
    }
    return texte;
}

// The height the text takes when wrapped at the field's width.
int wrappedHeight(const QWidget *feld, const QString &text)
{
    // The bounding box is 10000 high, so the wrapped height can grow freely and only the width
    // limits the lines.
    return feld->fontMetrics()
        .boundingRect(QRect(0, 0, feld->width(), 10000), Qt::TextWordWrap, text + ' ')
        .height();
}

} // namespace

// Checks the main window's fixed layout: each control's parent, place and font size, and that
// resizing moves no control. It also checks the geometry file's copy of that layout, the frame and
// status bar, the stacking of overlapping controls, the font, captions and task texts that must
// fit, and the pictures and icon.
class LayoutTest : public WindowTest
{
    Q_OBJECT

private:
    // Searches all descendants by object name and returns nullptr when none matches, which
    // steuerelemente checks before use.
    QWidget *control(const QString &name) const { return w->window.findChild<QWidget *>(name); }

private slots:
    // Each row gives a control's name, its parent's name, its rectangle in that parent and its
    // font's pixel size. Image1, Image2 and bPruefe share the corner 248,144, an overlap that
    // stapelung relies on.
    void steuerelemente_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("eltern");
        QTest::addColumn<QRect>("lage");
        QTest::addColumn<int>("schrift");

        // clang-format off
        QTest::newRow("Image1")      << "Image1"      << "Client"    << QRect(248, 144, 200, 200) << 11;
        QTest::newRow("Image2")      << "Image2"      << "Client"    << QRect(248, 144, 200, 200) << 11;
        QTest::newRow("Panel1")      << "Panel1"      << "Client"    << QRect(8, 16, 233, 105)    << 11;
        QTest::newRow("bNeu")        << "bNeu"        << "Panel1"    << QRect(136, 8, 89, 89)     << 32;
        QTest::newRow("cbAdd")       << "cbAdd"       << "Panel1"    << QRect(16, 8, 73, 17)      << 11;
        QTest::newRow("cbSub")       << "cbSub"       << "Panel1"    << QRect(16, 32, 89, 17)     << 11;
        QTest::newRow("cbMult")      << "cbMult"      << "Panel1"    << QRect(16, 56, 89, 17)     << 11;
        QTest::newRow("cbDiv")       << "cbDiv"       << "Panel1"    << QRect(16, 80, 81, 17)     << 11;
        QTest::newRow("GroupBox1")   << "GroupBox1"   << "Client"    << QRect(248, 0, 409, 129)   << 24;
        QTest::newRow("lTerm")       << "lTerm"       << "GroupBox1" << QRect(48, 40, 9, 37)      << 32;
        QTest::newRow("Memo")        << "Memo"        << "GroupBox1" << QRect(8, 32, 393, 89)     << 24;
        QTest::newRow("GroupBox2")   << "GroupBox2"   << "Client"    << QRect(8, 128, 233, 217)   << 24;
        QTest::newRow("lbAuswahl")   << "lbAuswahl"   << "GroupBox2" << QRect(8, 32, 217, 177)    << 24;
        QTest::newRow("GroupBox3")   << "GroupBox3"   << "Client"    << QRect(8, 360, 649, 105)   << 24;
        QTest::newRow("lWortform")   << "lWortform"   << "GroupBox3" << QRect(8, 32, 633, 65)     << 24;
        QTest::newRow("bPruefe")     << "bPruefe"     << "Client"    << QRect(248, 144, 105, 97)  << 32;
        QTest::newRow("bWiederhole") << "bWiederhole" << "Client"    << QRect(464, 144, 193, 97)  << 32;
        QTest::newRow("bHilfe")      << "bHilfe"      << "Client"    << QRect(464, 248, 193, 97)  << 32;
        // clang-format on
    }

    void steuerelemente()
    {
        QFETCH(QString, name);
        QFETCH(QString, eltern);
        QFETCH(QRect, lage);
        QFETCH(int, schrift);
        QWidget *c = control(name);
        QVERIFY(c != nullptr);
        QCOMPARE(c->parentWidget()->objectName(), eltern);
        QCOMPARE(c->geometry(), lage);
        QCOMPARE(c->font().pixelSize(), schrift);
        // Resizing moves no control.
        w->window.resize(1000, 740);
        QCOMPARE(c->geometry(), lage);
    }

    // The geometry file, which the checks from outside the program read,
    // holds each control where the design puts it, counted from the client
    // area: its place in the parent plus the parent's place in the file,
    // which the parent's own row checks.
    void geometrieDatei_data() { steuerelemente_data(); }

    // Children of Client are compared as given. For any other control, the parent's place from the
    // file is added: bNeu at 136,8 in Panel1 at 8,16 must be written as 144,24, 89 by 89.
    void geometrieDatei()
    {
        const std::optional<QJsonObject> datei = geometryFile();
        if (!datei) {
            QSKIP("this build writes no geometry file");
        }
        QFETCH(QString, name);
        QFETCH(QString, eltern);
        QFETCH(QRect, lage);
        const QJsonObject orte = datei->value("controls").toObject();
        QVERIFY2(orte.contains(name), qPrintable(name));
        // The parent must be in the file too; otherwise placeIn would return an empty rectangle
        // and add no offset.
        QVERIFY2(eltern == "Client" || orte.contains(eltern), qPrintable(eltern));
        const QPoint ursprung = eltern == "Client" ? QPoint() : placeIn(orte, eltern).topLeft();
        QCOMPARE(placeIn(orte, name), lage.translated(ursprung));
    }

    // And the frame around the controls in the file: the page's canvas has
    // the window's size, the checks from outside count from the client area
    // and find the status panels and the rows of the list there.
    void geometrieDateiFenster()
    {
        // The menu bar's height is read from the file and only checked to be positive. The window
        // is the 665 by 496 client area plus that height, so the menu bar sits above the client
        // origin at y = -menue. The status bar takes the last 19 rows, from 477 to 495.
        const std::optional<QJsonObject> datei = geometryFile();
        if (!datei) {
            QSKIP("this build writes no geometry file");
        }
        const auto groesse = [&](const char *key) {
            const QJsonObject o = datei->value(key).toObject();
            return QSize(o.value("width").toInt(), o.value("height").toInt());
        };
        const int menue = datei->value("menuBar").toObject().value("height").toInt();
        QVERIFY(menue > 0);
        QCOMPARE(groesse("window"), QSize(665, menue + 496));
        QCOMPARE(groesse("client"), QSize(665, 496));
        const QJsonObject orte = datei->value("controls").toObject();
        QCOMPARE(placeIn(orte, "MainMenu1"), QRect(0, -menue, 665, menue));
        QCOMPARE(datei->value("statusBar").toObject().value("height").toInt(), 19);
        QCOMPARE(placeIn(orte, "StatusBar"), QRect(0, 477, 665, 19));
        const QRect urteil = placeIn(orte, "StatusPanel0");
        const QRect wert = placeIn(orte, "StatusPanel2");
        QCOMPARE(urteil.width(), 50);
        QCOMPARE(placeIn(orte, "StatusPanel1").width(), 50);
        // QRect::bottom() is top + height - 1, so a panel starting at 477 and 19 high ends at 495,
        // inside the limit of 496.
        QVERIFY(urteil.top() >= 477 && urteil.bottom() < 496);
        QVERIFY(wert.left() > placeIn(orte, "StatusPanel1").right() && wert.width() > 400);

        const QJsonObject liste = datei->value("blockList").toObject();
        QCOMPARE(liste.value("rowHeight").toInt(), 29);
        const QRect zeile = placeIn(liste, "firstRow");
        QCOMPARE(zeile.height(), 29);
        // The first row must lie inside the list's rectangle in client-area coordinates, so both
        // are written in the same frame.
        QVERIFY(placeIn(orte, "lbAuswahl").contains(zeile));
    }

    // The live counterpart of the file check. The central widget starts below the menu bar and is
    // 477 high, and the status bar fills the last 19 pixels with its size grip on. After a resize
    // to 900 by 700, the status bar moves to y 681. Its value panel grows by exactly the 235
    // pixels gained, while the verdict and spare panels stay 50 wide.
    void fensterUndStatusleiste()
    {
        const int menue = w->MainMenu1->height();
        QCOMPARE(w->window.size(), QSize(665, menue + 496));
        QCOMPARE(w->window.centralWidget()->geometry(), QRect(0, menue, 665, 477));
        QCOMPARE(w->StatusBar->geometry(), QRect(0, menue + 477, 665, 19));
        QVERIFY(w->StatusBar->isSizeGripEnabled());
        QCOMPARE(w->statusPanel(Panel::Verdict)->width(), 50);
        QCOMPARE(w->statusPanel(Panel::Spare)->width(), 50);
        const int rest = w->statusPanel(Panel::Value)->width();
        QVERIFY(rest > 400);

        // Only the status bar follows the bottom edge, its last panel widening.
        w->window.resize(900, 700);
        QCOMPARE(w->StatusBar->geometry(), QRect(0, 700 - 19, 900, 19));
        QCOMPARE(w->statusPanel(Panel::Verdict)->width(), 50);
        QCOMPARE(w->statusPanel(Panel::Value)->width(), rest + 900 - 665);
    }

    // children() lists widgets from bottom to top of the stacking order. Image1, Image2 and
    // bPruefe all cover 250,146, and childAt returns the topmost visible one, so hiding each in
    // turn must uncover the next.
    void stapelung()
    {
        const QObjectList kinder = w->window.centralWidget()->children();
        QVERIFY(kinder.indexOf(w->Image1) < kinder.indexOf(w->Image2));
        QVERIFY(kinder.indexOf(w->Image2) < kinder.indexOf(w->bPruefe));
        const QPoint ecke(250, 146);
        w->Image1->show();
        w->Image2->show();
        w->bPruefe->show();
        QCOMPARE(w->window.centralWidget()->childAt(ecke), w->bPruefe);
        w->bPruefe->hide();
        QCOMPARE(w->window.centralWidget()->childAt(ecke), w->Image2);
        w->Image2->hide();
        QCOMPARE(w->window.centralWidget()->childAt(ecke), w->Image1);

        // With mWT triggered, Memo must cover the centre of lTerm. The hit there may be Memo
        // itself or a widget inside it.
        w->mWT->trigger();
        QWidget *ueberTerm = w->GroupBox1->childAt(w->lTerm->geometry().center());
        QVERIFY(ueberTerm == w->Memo || w->Memo->isAncestorOf(ueberTerm));
    }

    void schriftart()
    {
        const QFontInfo info(w->bNeu->font());
        // The family is logged before the comparison, so a failing run shows which family was
        // resolved instead.
        qInfo("font: %s", qPrintable(info.family()));
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(w->window.font()).pixelSize(), 11);
        QCOMPARE(QFontInfo(f->Form2.font()).family(), QStringLiteral("Liberation Sans"));
    }

    // No caption is cut short: each button's and box's text fits within it.
    void beschriftungenPassen()
    {
        // Nine buttons are expected across the client area and Form2, so any added or removed
        // button fails the count. A check box needs its size hint, which covers its indicator. A
        // push button needs its text plus PM_ButtonMargin on both sides: 60 pixels of text with a
        // margin of 6 needs 72. Each measurement is logged before it is checked.
        const QList<QAbstractButton *> knoepfe =
            w->window.centralWidget()->findChildren<QAbstractButton *>() +
            f->Form2.findChildren<QAbstractButton *>();
        QCOMPARE(knoepfe.size(), 9);
        for (QAbstractButton *knopf : knoepfe) {
            const int text = knopf->fontMetrics().horizontalAdvance(knopf->text());
            int braucht = text;
            if (qobject_cast<QCheckBox *>(knopf) != nullptr) {
                braucht = knopf->sizeHint().width();
            } else {
                braucht += 2 * knopf->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, knopf);
            }
            qInfo("%-12s %-16s text %3d px, needs %3d of %3d px", qPrintable(knopf->objectName()),
                  qPrintable(knopf->text()), text, braucht, knopf->width());
            QVERIFY2(braucht <= knopf->width(), qPrintable(knopf->objectName()));
        }
        QStringList titel;
        for (QGroupBox *box : w->window.centralWidget()->findChildren<QGroupBox *>()) {
            titel.append(box->title());
            // A group box must be at least as wide as its minimumSizeHint; GroupBox3 is checked
            // once more after mWT.
            QVERIFY(box->minimumSizeHint().width() <= box->width());
        }
        QCOMPARE(titel, (QStringList{"Aufgabe:", "Wähle aus:", "Die Wortform lautet:"}));
        w->mWT->trigger();
        QVERIFY(w->GroupBox3->minimumSizeHint().width() <= w->GroupBox3->width());
    }

    // Every equation fits on the label's line, every question in Memo and
    // every right answer in the answer line, without a scroll bar.
    void aufgabenPassen()
    {
        // Measured from lTerm's x, an equation must end at least 8 pixels before GroupBox1's right
        // edge. At x=48 in the 409-wide box, that allows up to 353 pixels.
        for (const QString &gleichung : widestTexts(true)) {
            const int breite = w->lTerm->fontMetrics().horizontalAdvance(gleichung);
            QVERIFY2(w->lTerm->x() + breite <= w->GroupBox1->width() - 8, qPrintable(gleichung));
        }
        const QStringList fragen = widestTexts(false);
        // 34 wordings are expected, six for one kind and four for each of the other seven, so a
        // change in any kind's count fails here.
        QVERIFY(fragen.size() == 6 + 7 * 4);
        for (const QString &frage : fragen) {
            QVERIFY2(wrappedHeight(w->Memo, frage) <= w->Memo->height(), qPrintable(frage));
            // The same wordings must also fit the answer line's height when wrapped at its width.
            QVERIFY2(wrappedHeight(w->lWortform, frage) <= w->lWortform->height(),
                     qPrintable(frage));
        }
    }

    void bilderUndSymbol()
    {
        // Above a device pixel ratio of 1, the picture must carry ratio 2; otherwise ratio 1.
        // Either way it stays 200 by 200 device-independent pixels and 32 bits deep.
        const qreal dichte = qApp->devicePixelRatio();
        for (QLabel *bild : {w->Image1, w->Image2}) {
            // A picture is decoded when it is first shown; the pupil sees it then.
            bild->show();
            const QPixmap pixmap = bild->pixmap();
            QVERIFY(!pixmap.isNull());
            QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(200, 200));
            QCOMPARE(pixmap.devicePixelRatio(), dichte > 1.0 ? 2.0 : 1.0);
            QCOMPARE(pixmap.depth(), 32);
        }
        // Plain and @2x resources must both exist. The @2x picture is 400 by 400 pixels, and the
        // window icon offers only 32 by 32.
        for (const char *datei : {":/res/image1.png", ":/res/image1@2x.png", ":/res/image2.png",
                                  ":/res/image2@2x.png", ":/res/tamsel2.png"}) {
            QVERIFY2(QFile::exists(datei), datei);
        }
        QCOMPARE(QPixmap(":/res/image1@2x.png").size(), QSize(400, 400));
        QCOMPARE(w->window.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"

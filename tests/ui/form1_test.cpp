// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules.h"
#include "window_state.h"
#include "window_test.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolTip>

namespace {

// The first wording of the kind-1 task with 1234 and 5678.
const QString frage0 =
    "zu welcher Zahl muss man die Zahl 1234 addieren um die Zahl 5678 zu erhalten ?";
// Clicking these blocks in order rebuilds frage0 followed by one blank, because each click appends
// the block and a blank, as the "zu die Zahl " expectation shows.
const QStringList bloeckeFrage0{"zu", "welcher Zahl", "muss man", "die Zahl",    "1234", "addieren",
                                "um", "die Zahl",     "5678",     "zu erhalten", "?"};
// The equation shown in lTerm for that task; its solution 5678 - 1234 = 4444 is why the correct
// cases expect "Wert: 4444".
const QString gleichung = "x + 1234 = 5678";

// Kind 1 with 1234 and 5678, the list left in palette order.
std::vector<int> taskTW()
{
    // The 21 matches the palette length: each Wiederhole logs shuffle bounds from 21 down to 2.
    return joined({taskScript(1, 1234, 5678), unshuffled(21)});
}

// The same task posed as its question: the first wording.
std::vector<int> taskWT()
{
    // unshuffled(5) keeps the five equation blocks "=|x|1234|+|5678" in order, and the trailing 0
    // makes Memo show frage0.
    return joined({taskScript(1, 1234, 5678), unshuffled(5), {0}});
}

// Full snapshot of every tracked control before any task exists; later tables list only the
// entries an event changes.
const WindowState startZustand{
    {"Pruefe", "hidden, disabled"},
    {"Wiederhole", "hidden, disabled"},
    {"Hilfe", "hidden"},
    {"Image1", "hidden"},
    {"Image2", "hidden"},
    {"Panel0", ""},
    {"Panel1", ""},
    {"Panel2", ""},
    {"lWortform", ""},
    {"lTerm", " (enabled)"},
    {"Memo", "hidden: "},
    {"GroupBox3", "Die Wortform lautet:"},
    {"lbAuswahl", ""},
    {"mTW", "checked"},
    {"mWT", "unchecked"},
    {"Aufgabe", "0: 0  0"},
};

// Changes after a Neu: Pruefe is offered again, and the verdict panel, the value panel and the
// answer are cleared.
const WindowState nachNeu{{"Pruefe", "shown, enabled"},
                          {"Wiederhole", "hidden, disabled"},
                          {"Hilfe", "hidden"},
                          {"Image1", "hidden"},
                          {"Image2", "hidden"},
                          {"Panel0", ""},
                          {"Panel2", ""},
                          {"lWortform", ""}};

// Changes after a correct verdict. Panel2 is left out because each case adds its own value text.
const WindowState nachRichtig{{"Pruefe", "hidden, disabled"},
                              {"Wiederhole", "shown, enabled"},
                              {"Image1", "shown"},
                              {"Panel0", "OK"}};

// Changes after a wrong verdict. Panel2 is not listed, so it keeps whatever it showed before.
const WindowState nachFalsch{{"Pruefe", "hidden, disabled"},
                             {"Wiederhole", "shown, enabled"},
                             {"Hilfe", "shown"},
                             {"Image2", "shown"},
                             {"Panel0", "falsch"}};

// Like nachNeu but without a Wiederhole entry, so that button keeps its earlier state, which is
// shown and enabled after a verdict.
const WindowState nachWiederhole{{"Pruefe", "shown, enabled"},
                                 {"Hilfe", "hidden"},
                                 {"Image1", "hidden"},
                                 {"Image2", "hidden"},
                                 {"Panel0", ""},
                                 {"Panel2", ""},
                                 {"lWortform", ""}};

// basis is taken by value, so the caller's table is untouched. Entries from mehr overwrite equal
// keys and add new ones, for example nachNeu's eight keys plus lTerm, lbAuswahl and Aufgabe.
WindowState merged(WindowState basis, const WindowState &mehr)
{
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it) {
        basis[it.key()] = it.value();
    }
    return basis;
}

// Drops every '&', so a mnemonic text such as "&Neu" compares as "Neu".
QString withoutAmpersands(QString text)
{
    return text.remove('&');
}

// The effective tooltip where the mouse rests: Qt passes the request up the
// parents until one has a hint.
QString tooltipAt(QWidget *fenster, QPoint imFenster)
{
    // An older tooltip must be gone first; otherwise isVisible() at the end would not tell whether
    // this request produced one. qWaitFor gives up after its default timeout, and the marker text
    // then makes the comparison fail with a readable reason.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
        return QStringLiteral("(an earlier tooltip stayed open)");
    }
    // childAt returns the deepest child under the point; a point on no child is asked of the
    // window itself.
    QWidget *ziel = fenster->childAt(imFenster);
    if (ziel == nullptr) {
        ziel = fenster;
    }
    // The help event carries the position in the target's own coordinates plus the global one.
    const QPoint lokal = ziel->mapFrom(fenster, imFenster);
    QHelpEvent hilfe(QEvent::ToolTip, lokal, ziel->mapToGlobal(lokal));
    // sendEvent is synchronous, so the tooltip is already shown or not when this returns; an empty
    // result means no widget up the chain had a hint.
    QApplication::sendEvent(ziel, &hilfe);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class Form1Test : public WindowTest
{
    Q_OBJECT

private:
    // The script has to be queued before the click, because the click on bNeu is what consumes it.
    void neu(const std::vector<int> &skript)
    {
        f->script(skript);
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
    }
    void pruefe() { QTest::mouseClick(w->bPruefe, Qt::LeftButton); }
    void wiederhole() { QTest::mouseClick(w->bWiederhole, Qt::LeftButton); }

private slots:
    // Besides the snapshot, pins the initial focus, lTerm's exact geometry, the title and the
    // presence of an icon.
    void startZustand()
    {
        QCOMPARE(lines(windowState(*f)), lines(::startZustand));
        QCOMPARE(ruleViolations(*w), QStringList());
        QCOMPARE(QApplication::focusWidget(), w->bNeu);
        QCOMPARE(w->lTerm->geometry(), QRect(48, 40, 9, 37));
        QCOMPARE(w->window.windowTitle(), QStringLiteral("Tamsel2"));
        QVERIFY(!w->window.windowIcon().isNull());
    }

    // The state table row by row, with the three rules after every event.
    void zustandstabelle()
    {
        // vorher always holds the snapshot before the current event. schritt builds the
        // expectation from that old snapshot before replacing it, so each following step is
        // compared against what the window really showed.
        WindowState vorher = windowState(*f);
        const auto schritt = [&](const WindowState &aenderungen) {
            const QStringList soll = withChanges(vorher, aenderungen);
            vorher = windowState(*f);
            return soll;
        };
        // Joined with '|' because that is how a snapshot renders lbAuswahl's entries.
        const QString woerter = wordPalette("1234", "5678").join('|');

        neu(taskTW());
        QCOMPARE(lines(windowState(*f)),
                 schritt(merged(nachNeu, {{"lTerm", gleichung + " (enabled)"},
                                          {"lbAuswahl", woerter},
                                          {"Aufgabe", "1: 1234 + 5678"}})));
        QCOMPARE(ruleViolations(*w), QStringList());

        // Clicking only changes the answer field, so this step's table has a single entry.
        f->clickTexts({"zu", "die Zahl"});
        QCOMPARE(lines(windowState(*f)), schritt({{"lWortform", "zu die Zahl "}}));

        // "zu die Zahl " is no wording, so the check gives the wrong verdict.
        pruefe();
        QCOMPARE(lines(windowState(*f)), schritt(nachFalsch));
        QCOMPARE(ruleViolations(*w), QStringList());

        // Queued before Wiederhole so the reshuffle reverses the palette, which the expectation
        // mirrors with std::reverse.
        f->script(reversedShuffle(21));
        wiederhole();
        QStringList umgekehrteWoerter = wordPalette("1234", "5678");
        std::reverse(umgekehrteWoerter.begin(), umgekehrteWoerter.end());
        QCOMPARE(lines(windowState(*f)),
                 schritt(merged(nachWiederhole, {{"lbAuswahl", umgekehrteWoerter.join('|')}})));
        QCOMPARE(ruleViolations(*w), QStringList());

        f->clickTexts(bloeckeFrage0);
        // The clicks were not passed through schritt, so vorher is refreshed here; otherwise the
        // expectation would lack the new answer text, which nachRichtig does not set.
        vorher = windowState(*f);
        pruefe();
        QCOMPARE(lines(windowState(*f)), schritt(merged(nachRichtig, {{"Panel2", "Wert: 4444"}})));
        QCOMPARE(ruleViolations(*w), QStringList());

        // Switching direction with a task open keeps the equation in lTerm but disables it, and
        // shows Memo while it is still empty.
        w->mWT->trigger();
        QCOMPARE(lines(windowState(*f)), schritt({{"lTerm", gleichung + " (disabled)"},
                                                  {"Memo", "shown: "},
                                                  {"GroupBox3", "Die Gleichung lautet:"},
                                                  {"mTW", "unchecked"},
                                                  {"mWT", "checked"}}));
        QCOMPARE(ruleViolations(*w), QStringList());

        // The task in the other direction: Memo shows the first wording, and the list holds the
        // equation blocks in script order.
        neu(taskWT());
        QCOMPARE(lines(windowState(*f)),
                 schritt(merged(nachNeu,
                                {{"Memo", "shown: " + frage0}, {"lbAuswahl", "=|x|1234|+|5678"}})));
        QCOMPARE(ruleViolations(*w), QStringList());

        f->clickTexts({"x", "+", "1234", "=", "5678"});
        // Refreshed for the same reason as after the earlier clicks.
        vorher = windowState(*f);
        pruefe();
        QCOMPARE(lines(windowState(*f)), schritt(merged(nachRichtig, {{"Panel2", "Wert: 4444"}})));

        // Switching back hides Memo but keeps its question text, and leaves lTerm empty.
        w->mTW->trigger();
        QCOMPARE(lines(windowState(*f)), schritt({{"lTerm", " (enabled)"},
                                                  {"Memo", "hidden: " + frage0},
                                                  {"GroupBox3", "Die Wortform lautet:"},
                                                  {"mTW", "checked"},
                                                  {"mWT", "unchecked"}}));
        QCOMPARE(ruleViolations(*w), QStringList());
    }

    // With all four operation boxes cleared, Neu from the button, and later from the menu item,
    // must leave the window exactly as it was.
    void neuOhneRechenartAendertNichts()
    {
        for (QCheckBox *box : {w->cbAdd, w->cbSub, w->cbMult, w->cbDiv}) {
            box->setChecked(false);
        }
        const QStringList zuBeginn = lines(windowState(*f));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
        QCOMPARE(lines(windowState(*f)), zuBeginn);

        w->cbAdd->setChecked(true);
        neu(taskTW());
        f->clickTexts({"zu", "um"});
        pruefe();
        w->cbAdd->setChecked(false);
        // Clearing the log first means that the empty call string below proves neither Neu drew a
        // random number.
        f->random.clearCalls();
        const QStringList mitAufgabe = lines(windowState(*f));
        QTest::mouseClick(w->bNeu, Qt::LeftButton);
        w->Neu1->trigger();
        QCOMPARE(lines(windowState(*f)), mitAufgabe);
        QCOMPARE(f->random.calls(), std::string());
        QCOMPARE(ruleViolations(*w), QStringList());
    }

    // Changing the operation boxes does not touch the open task: it is still judged with the value
    // for the addition task.
    void rechenartWirktErstBeimNaechstenNeu()
    {
        neu(taskTW());
        w->cbAdd->setChecked(false);
        w->cbDiv->setChecked(true);
        f->typeAnswer(frage0 + ' ');
        pruefe();
        QCOMPARE(f->panel(Panel::Value), QStringLiteral("Wert: 4444"));

        // Kind 1 is drawn first and thrown away, then kind 6 is taken.
        neu(joined({taskScript(1, 1, 2), taskScript(6, 3, 4), unshuffled(21)}));
        // The leftover kind-1 draw is discarded, and the task shown comes from kind 6 with 3 and
        // 4.
        QCOMPARE(w->lTerm->text(), QStringLiteral("x : 3 = 4"));
    }

    void wiederholeImmerWieder()
    {
        neu(taskTW());
        f->clickTexts(bloeckeFrage0);
        pruefe();
        for (int runde = 0; runde < 3; ++runde) {
            // Changes the answer so each round shows Wiederhole clearing it again.
            f->clickTexts({"mit"});
            f->random.clearCalls();
            const WindowState vorher = windowState(*f);
            wiederhole();
            // One shuffle per Wiederhole, with 20 bounds for 21 entries, running from 21 down to
            // 2.
            QCOMPARE(f->random.calls(), std::string("S 21 20 19 18 17 16 15 14 13 12 11 10 "
                                                    "9 8 7 6 5 4 3 2"));
            WindowState soll = merged(vorher, nachWiederhole);
            // No order was scripted, so lbAuswahl is taken out of both tables and compared
            // afterwards as a sorted list against the palette.
            soll.remove("lbAuswahl");
            WindowState ist = windowState(*f);
            QStringList eintraege = ist.take("lbAuswahl").split('|');
            QCOMPARE(lines(ist), lines(soll));
            QStringList palette = wordPalette("1234", "5678");
            eintraege.sort();
            palette.sort();
            QCOMPARE(eintraege, palette);
            QCOMPARE(ruleViolations(*w), QStringList());
            QVERIFY(!w->bWiederhole->isHidden());
        }
        // The same task judged again earns the same value.
        f->clickTexts(bloeckeFrage0);
        pruefe();
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("OK"));
        QCOMPARE(f->panel(Panel::Value), QStringLiteral("Wert: 4444"));
    }

    // After a verdict, a second check by Alt+P changes nothing but the answer text typed since.
    void nachPruefeKeinZweitesUrteil()
    {
        neu(taskTW());
        pruefe();
        const WindowState nachUrteil = windowState(*f);
        // Clicking still appends blocks after the verdict, and these clicks are the only change
        // expected.
        f->clickTexts({"?", "?"});
        QCOMPARE(f->answer(), QStringLiteral("? ? "));
        QTest::keyClick(&w->window, Qt::Key_P, Qt::AltModifier);
        WindowState soll = nachUrteil;
        soll["lWortform"] = "? ? ";
        QCOMPARE(lines(windowState(*f)), lines(soll));
    }

    // gleichungGefragt poses the task as a question, bloecke are clicked, and eingefuegt is pasted
    // after them. An empty werttext marks a case expected to be judged wrong.
    void pruefeUrteilt_data()
    {
        QTest::addColumn<bool>("gleichungGefragt");
        QTest::addColumn<std::vector<int>>("skript");
        QTest::addColumn<QStringList>("bloecke");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("werttext");

        const auto TW = taskTW();
        const auto WT = taskWT();
        const QString nbsp(QChar(0x00A0));
        // clang-format off
        QTest::newRow("clicked wording 0") << false << TW << bloeckeFrage0 << "" << "Wert: 4444";
        QTest::newRow("typed wording 3") << false << TW << QStringList()
            << "zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ? " << "Wert: 4444";
        QTest::newRow("zu then erhalten") << false << TW
            << QStringList{"zu", "welcher Zahl", "muss man", "1234", "addieren", "um", "5678",
                           "zu", "erhalten", "?"} << "" << "Wert: 4444";
        QTest::newRow("typed after clicks") << false << TW
            << QStringList{"zu", "welcher Zahl"} << "muss man 1234 addieren um 5678 zu erhalten ? "
            << "Wert: 4444";
        QTest::newRow("empty") << false << TW << QStringList() << "" << "";
        QTest::newRow("one blank") << false << TW << QStringList() << " " << "";
        QTest::newRow("no final blank") << false << TW << QStringList() << frage0 << "";
        QTest::newRow("two final blanks") << false << TW << bloeckeFrage0 << " " << "";
        QTest::newRow("capital Z") << false << TW << QStringList()
            << "Zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ? " << "";
        QTest::newRow("no-break spaces") << false << TW << QStringList()
            << QString(frage0 + ' ').replace(' ', nbsp) << "";
        QTest::newRow("line break for a blank") << false << TW << QStringList()
            << "zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ?\n" << "";
        QTest::newRow("line separator for a blank") << false << TW << QStringList()
            << "zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ?" + QString(QChar(0x2028))
            << "";
        QTest::newRow("emoji and control characters") << false << TW << QStringList()
            << QString::fromUtf8("\xF0\x9F\x8E\x83 \x01\x7F\t") << "";
        QTest::newRow("equation, clicked") << true << WT
            << QStringList{"x", "+", "1234", "=", "5678"} << "" << "Wert: 4444";
        QTest::newRow("equation without final blank") << true << WT << QStringList()
            << gleichung << "";
        QTest::newRow("equation, block too many") << true << WT
            << QStringList{"x", "+", "1234", "=", "5678", "5678"} << "" << "";
        QTest::newRow("question as the answer") << true << WT << QStringList() << frage0 + ' '
            << "";
        // For kind 0 with 12 and 30 only the form "12 + x = 30" is accepted, with value 30 - 12 =
        // 18, while "x + 12 = 30" fails.
        QTest::newRow("equation in the form of its kind") << true
            << joined({taskScript(0, 12, 30), unshuffled(5), {0}}) << QStringList()
            << "12 + x = 30 " << "Wert: 18";
        QTest::newRow("equation in the other form") << true
            << joined({taskScript(0, 12, 30), unshuffled(5), {0}}) << QStringList()
            << "x + 12 = 30 " << "";
        // 9999 * 9999 = 99980001, the largest value these cases reach.
        QTest::newRow("largest value") << true
            << joined({taskScript(6, 9999, 9999), unshuffled(5), {0}}) << QStringList()
            << "x : 9999 = 9999 " << "Wert: 99980001";
        // clang-format on
    }

    void pruefeUrteilt()
    {
        QFETCH(bool, gleichungGefragt);
        QFETCH(std::vector<int>, skript);
        QFETCH(QStringList, bloecke);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, werttext);

        if (gleichungGefragt) {
            // The direction must be chosen before Neu so that the task is posed as its question.
            w->mWT->trigger();
        }
        // All operation boxes are checked so that Neu draws a task; the script decides which kind.
        for (QCheckBox *box : {w->cbAdd, w->cbSub, w->cbMult, w->cbDiv}) {
            box->setChecked(true);
        }
        neu(skript);
        f->clickTexts(bloecke);
        if (!eingefuegt.isEmpty()) {
            WindowFixture::pasteText(w->lWortform, eingefuegt);
        }
        // Read before the check so the last comparison proves that judging leaves the answer text
        // unchanged.
        const QString zeile = f->answer();
        const bool richtig = !werttext.isEmpty();
        const WindowState vorher = windowState(*f);
        pruefe();
        WindowState soll = merged(vorher, richtig ? nachRichtig : nachFalsch);
        // Overrides the merged tables: an empty werttext expects an empty value panel after a
        // wrong verdict.
        soll["Panel2"] = werttext;
        QCOMPARE(lines(windowState(*f)), lines(soll));
        QCOMPARE(ruleViolations(*w), QStringList());
        QCOMPARE(f->answer(), zeile);
    }

    // The check sees exactly what the field holds; reading changes nothing.
    void antwortzeileWirdGenauGelesen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gelesen");

        const QChar nbsp(0x00A0);
        const QChar zeilentrenner(0x2028);
        const QChar absatztrenner(0x2029);
        QTest::newRow("no-break space") << QString("a") + nbsp + "b" << QString("a") + nbsp + "b";
        QTest::newRow("line separator")
            << QString("a") + zeilentrenner + "b" << QString("a") + zeilentrenner + "b";
        QTest::newRow("line feed") << "a\nb"
                                   << "a\nb";
        // The text document keeps a paragraph separator as a paragraph break, which reads back as
        // "\n".
        QTest::newRow("paragraph separator") << QString("a") + absatztrenner + "b"
                                             << "a\nb";
        // The field itself makes one paragraph break of a pasted CR LF.
        QTest::newRow("carriage return") << "a\r\nb"
                                         << "a\nb";
        QTest::newRow("tab and bell") << "a\t\ab"
                                      << "a\t\ab";
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x8E\x83")
                               << QString::fromUtf8("\xF0\x9F\x8E\x83");
    }

    void antwortzeileWirdGenauGelesen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gelesen);
        WindowFixture::pasteText(w->lWortform, eingabe);
        // An unchanged revision after both reads shows that reading did not modify the document.
        const int revision = w->lWortform->document()->revision();
        QCOMPARE(w->lWortform->exactText(), gelesen);
        QCOMPARE(w->lWortform->exactUtf8(), gelesen.toUtf8().toStdString());
        QCOMPARE(w->lWortform->document()->revision(), revision);
    }

    // The HTML form ends in &nbsp;, which the "no-break spaces" case shows would be judged wrong;
    // only the plain text may land in the field.
    void formatierterTextZaehltNurAlsText()
    {
        neu(taskTW());
        auto *daten = new QMimeData;
        daten->setHtml("<b>zu welcher Zahl</b> muss man <i>1234</i> addieren um 5678 zu "
                       "erhalten ?&nbsp;");
        daten->setText("zu welcher Zahl muss man 1234 addieren um 5678 zu erhalten ? ");
        // Pasted at the end of the current answer, here at position 0.
        WindowFixture::paste(w->lWortform, static_cast<int>(f->answer().size()), daten);
        QCOMPARE(f->answer(), daten->text());
        pruefe();
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("OK"));
    }

    void getippterTextBleibt()
    {
        neu(taskTW());
        f->typeAnswer("zu welcher");
        // Return adds a paragraph break, and Backspace removes it again, so the typed and clicked
        // pieces join into one line.
        QTest::keyClick(w->lWortform, Qt::Key_Return);
        QTest::keyClick(w->lWortform, Qt::Key_Backspace);
        QTest::keyClicks(w->lWortform, " Zahl ");
        f->clickTexts({"muss man"});
        QCOMPARE(f->answer(), QStringLiteral("zu welcher Zahl muss man "));
    }

    void langeZeileBleibtSchnell()
    {
        neu(taskTW());
        const QString lang(100000, QLatin1Char('a'));
        // Two 100,000-character lines, joined by a paragraph break, in front of which the clicks
        // append.
        WindowFixture::pasteText(w->lWortform, lang + "\n" + lang);
        // Marks the field's first paragraph: rebuilding the field would drop it.
        auto *marke = new QTextBlockUserData;
        // The block takes ownership of the user data, so the test does not delete it.
        w->lWortform->document()->firstBlock().setUserData(marke);

        QElapsedTimer uhr;
        uhr.start();
        f->clickTexts({"zu", "um", "?"});
        const qint64 ms = uhr.elapsed();
        // A figure for the reader only; the mark below is what proves the
        // field was extended at its end and not rebuilt.
        qInfo("three appends to a 200,000-character line took %lld ms", ms);
        QCOMPARE(w->lWortform->document()->firstBlock().userData(), marke);
        // Clicked blocks attach directly to the second long line, with no separator.
        QCOMPARE(f->answer(), lang + "\n" + lang + "zu um ? ");
        pruefe();
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("falsch"));
    }

    void richtungWechselMittenInDerAufgabe()
    {
        neu(taskTW());
        f->clickTexts(bloeckeFrage0);
        const WindowState vorher = windowState(*f);
        w->mWT->trigger();
        QCOMPARE(lines(windowState(*f)),
                 withChanges(vorher, {{"lTerm", gleichung + " (disabled)"},
                                      {"Memo", "shown: "},
                                      {"GroupBox3", "Die Gleichung lautet:"},
                                      {"mTW", "unchecked"},
                                      {"mWT", "checked"}}));
        // The wording clicked from the old list is no equation.
        pruefe();
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("falsch"));
        QStringList zeilenImDialog;
        // Reads the solutions dialog while it is open; the only solution listed is the equation
        // itself.
        QVERIFY(f->openSolutions(
            [&] { zeilenImDialog = f->Form2.rAntworten->toPlainText().split('\n'); }));
        QCOMPARE(zeilenImDialog, QStringList{gleichung});

        // No task was ever made in this direction: the number blocks are empty.
        f->script(unshuffled(5));
        wiederhole();
        QCOMPARE(f->entries(), (QStringList{"=", "x", "", "", ""}));
        f->typeAnswer(gleichung + ' ');
        pruefe();
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("OK"));
        QCOMPARE(f->panel(Panel::Value), QStringLiteral("Wert: 4444"));
    }

    // The mirror case: only a question task exists. Repeating in the other direction yields the
    // palette with empty numbers and an empty lTerm.
    void wiederholeNachWechselOhneAufgabeInDieserRichtung()
    {
        w->mWT->trigger();
        neu(taskWT());
        w->mTW->trigger();
        f->script(unshuffled(21));
        pruefe();
        wiederhole();
        QCOMPARE(f->entries(), wordPalette("", ""));
        QCOMPARE(w->lTerm->text(), QString());
    }

    void markierteRichtungNochmalGewaehlt()
    {
        neu(taskTW());
        f->clickTexts({"zu"});
        const WindowState vorher = windowState(*f);
        // Choosing the direction that is already marked clears the task text: lTerm loses its
        // equation.
        w->mTW->trigger();
        QCOMPARE(lines(windowState(*f)), withChanges(vorher, {{"lTerm", " (enabled)"}}));

        w->mWT->trigger();
        neu(taskWT());
        const WindowState imWT = windowState(*f);
        // Through the real menu: Alt+A opens it, W alone chooses the marked item.
        QTest::keyClick(&w->window, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(w->Aufgabenart1->isVisible());
        QTest::keyClick(w->Aufgabenart1, Qt::Key_W);
        QTRY_VERIFY(!w->Aufgabenart1->isVisible());
        QCOMPARE(lines(windowState(*f)), withChanges(imWT, {{"Memo", "shown: "}}));
        QCOMPARE(ruleViolations(*w), QStringList());
    }

    // The Alt letters follow the '&' in each menu bar text. An empty answer is judged wrong,
    // Wiederhole clears the verdict and offers Pruefe again, and Ende closes the window.
    void menueBefehleMitAltBuchstaben()
    {
        f->script(taskTW());
        QTest::keyClick(&w->window, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(w->lTerm->text(), gleichung);
        QTest::keyClick(&w->window, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(f->panel(Panel::Verdict), QStringLiteral("falsch"));
        QTest::keyClick(&w->window, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(f->panel(Panel::Verdict), QString());
        QVERIFY(!w->bPruefe->isHidden());
        QTest::keyClick(&w->window, Qt::Key_E, Qt::AltModifier);
        QVERIFY(!w->window.isVisible());
    }

    void menue()
    {
        const QList<QAction *> leiste = w->MainMenu1->actions();
        QStringList texte;
        for (const QAction *eintrag : leiste) {
            texte.append(eintrag->text());
            // Of the bar entries, only Aufgabenart carries a submenu, and no entry has a key
            // shortcut besides its mnemonic.
            QCOMPARE(eintrag->menu() != nullptr, eintrag == w->Aufgabenart1->menuAction());
            QVERIFY(eintrag->shortcut().isEmpty());
        }
        QCOMPARE(texte, (QStringList{"&Ende", "&Neu", "&Prüfe", "&Wiederhole", "&Aufgabenart"}));
        QCOMPARE(w->Aufgabenart1->actions(), (QList<QAction *>{w->mTW, w->mWT}));
        QCOMPARE(w->mTW->text(), QStringLiteral("Gleichung-->Wortform"));
        QCOMPARE(w->mWT->text(), QStringLiteral("&Wortform-->Gleichung"));
        // The checked marks of mTW and mWT are not kept by a QActionGroup.
        QCOMPARE(w->mTW->actionGroup(), nullptr);
        QCOMPARE(w->Prfe1->statusTip(), QStringLiteral("Prüft die zusammengestellte Antwort"));
        QCOMPARE(w->Aufgabenart1->menuAction()->statusTip(),
                 QStringLiteral("Aufgabenstellung als Term oder als Wortform auswählbar"));
    }

    // Hovering the menus must not write their status tips into the status bar, nor hide the three
    // status panels.
    void menueHinweiseErscheinenNirgends()
    {
        neu(taskTW());
        pruefe();
        const WindowState vorher = windowState(*f);
        // Hovering an item on the bar and one in the open sub-menu.
        w->MainMenu1->setActiveAction(w->Aufgabenart1->menuAction());
        QTRY_VERIFY(w->Aufgabenart1->isVisible());
        w->Aufgabenart1->setActiveAction(w->mWT);
        w->Wiederhole1->showStatusText(w->MainMenu1);
        QCOMPARE(w->StatusBar->currentMessage(), QString());
        for (const auto panel : {Panel::Verdict, Panel::Spare, Panel::Value}) {
            QVERIFY(w->statusPanel(panel)->isVisible());
        }
        w->Aufgabenart1->hide();
        QCOMPARE(lines(windowState(*f)), lines(vorher));
    }

    // An empty hint means no widget up the parent chain of that point shows a tooltip.
    void tooltips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("stelle"); // within the control
        QTest::addColumn<QString>("hinweis");

        const QString aufgabe = "Hier erscheint die Aufgabe";
        const QString antwort = "Hier erscheint deine zusammengestellte Antwort";
        QTest::newRow("bNeu") << "bNeu" << QPoint(40, 40) << "Erstellt eine neue Aufgabe";
        for (const char *box : {"cbAdd", "cbSub", "cbMult", "cbDiv"}) {
            QTest::newRow(box) << box << QPoint(5, 8) << "Auswahl der Rechenart";
        }
        QTest::newRow("GroupBox1") << "GroupBox1" << QPoint(300, 10) << aufgabe;
        QTest::newRow("lTerm") << "lTerm" << QPoint(30, 18) << aufgabe;
        QTest::newRow("Memo") << "Memo" << QPoint(100, 40) << aufgabe;
        QTest::newRow("lbAuswahl") << "lbAuswahl" << QPoint(100, 20)
                                   << "Klicke diese Bausteine zur Zusammenstellung der Antwort an!";
        QTest::newRow("GroupBox3") << "GroupBox3" << QPoint(500, 10) << antwort;
        QTest::newRow("lWortform") << "lWortform" << QPoint(100, 30) << antwort;
        QTest::newRow("bPruefe") << "bPruefe" << QPoint(50, 50)
                                 << "Prüft die zusammengestellte Antwort";
        QTest::newRow("bWiederhole")
            << "bWiederhole" << QPoint(50, 50) << "Neue Zusammenstellung der Antwort möglich";
        QTest::newRow("bHilfe") << "bHilfe" << QPoint(50, 50)
                                << "Hier kannst du die richtige Antwort(en) spicken";
        QTest::newRow("StatusBar")
            << "StatusPanel1" << QPoint(20, 8) << "Zur Kontrolle: 'OK' oder 'falsch', Termwert";
        QTest::newRow("Panel1") << "Panel1" << QPoint(120, 100) << "";
        QTest::newRow("GroupBox2") << "GroupBox2" << QPoint(100, 10) << "";
        QTest::newRow("Image1") << "Image1" << QPoint(100, 190) << "";
        QTest::newRow("Image2") << "Image2" << QPoint(100, 190) << "";
        QTest::newRow("window") << "Client" << QPoint(300, 350) << "";
    }

    void tooltips()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, stelle);
        QFETCH(QString, hinweis);
        neu(taskTW());
        // Everything shown at once; Memo then covers lTerm, so lTerm is
        // asked with Memo hidden.
        for (QWidget *control : std::initializer_list<QWidget *>{w->bPruefe, w->bWiederhole,
                                                                 w->bHilfe, w->Image1, w->Image2}) {
            control->show();
        }
        if (name == "Image1") {
            w->bPruefe->hide();
            w->Image2->hide();
        } else if (name == "Image2") {
            w->bPruefe->hide();
        } else if (name == "Memo") {
            w->Memo->show();
        }
        auto *control = w->window.findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        const QPoint imFenster = control->mapTo(&w->window, stelle);
        // Proves the point really lands on the control or on one of its children before the
        // tooltip is judged.
        QCOMPARE(w->window.childAt(imFenster) == control ||
                     control->isAncestorOf(w->window.childAt(imFenster)),
                 true);
        QCOMPARE(tooltipAt(&w->window, imFenster), hinweis);
    }

    void barrierefreiheit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gesprochen");
        QTest::addColumn<QString>("beschreibung");

        QTest::newRow("bNeu") << "bNeu"
                              << "Neu"
                              << "Erstellt eine neue Aufgabe";
        QTest::newRow("cbMult") << "cbMult"
                                << "Multiplikation"
                                << "Auswahl der Rechenart";
        QTest::newRow("bPruefe") << "bPruefe"
                                 << "Prüfe"
                                 << "Prüft die zusammengestellte Antwort";
        QTest::newRow("lTerm") << "lTerm" << gleichung << "";
        QTest::newRow("Panel 0") << "StatusPanel0"
                                 << "Ergebnis: falsch"
                                 << "";
        QTest::newRow("lbAuswahl") << "lbAuswahl"
                                   << "Bausteine"
                                   << "Klicke diese Bausteine zur Zusammenstellung der Antwort an! "
                                      "Jede Auswahl, mit der Maus oder mit den Pfeiltasten, "
                                      "hängt den Baustein an deine Antwort an.";
        QTest::newRow("lWortform") << "lWortform"
                                   << "Deine Antwort"
                                   << "";
        QTest::newRow("Memo") << "Memo"
                              << "Aufgabentext"
                              << "";
        QTest::newRow("Image1") << "Image1"
                                << "Fröhlicher Kürbis"
                                << "";
        QTest::newRow("Image2") << "Image2"
                                << "Grimmiger Kürbis"
                                << "";
    }

    void barrierefreiheit()
    {
        QFETCH(QString, name);
        QFETCH(QString, gesprochen);
        QFETCH(QString, beschreibung);
        // An empty answer is checked so that Panel 0 reads "falsch" and lTerm shows the equation.
        neu(taskTW());
        pruefe();
        auto *control = w->window.findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(control);
        QVERIFY(zugang != nullptr);
        QCOMPARE(withoutAmpersands(zugang->text(QAccessible::Name)), gesprochen);
        QCOMPARE(zugang->text(QAccessible::Description), beschreibung);
    }

    void menueEintraegeWerdenVorgelesen()
    {
        // Each entry of the bar is read through its accessible child, with '&' stripped.
        QAccessibleInterface *leiste = QAccessible::queryAccessibleInterface(w->MainMenu1);
        QVERIFY(leiste != nullptr);
        QStringList namen;
        for (int i = 0; i < leiste->childCount(); ++i) {
            namen.append(withoutAmpersands(leiste->child(i)->text(QAccessible::Name)));
        }
        QCOMPARE(namen, (QStringList{"Ende", "Neu", "Prüfe", "Wiederhole", "Aufgabenart"}));
    }

    void tabReihenfolge_data()
    {
        QTest::addColumn<int>("lage"); // 0 start, 1 task mTW, 2 task mWT, 3 wrong verdict
        QTest::addColumn<QStringList>("reihe");
        const QStringList vorn{"cbAdd", "cbSub", "cbMult", "cbDiv"};
        QTest::newRow("start") << 0 << vorn + QStringList{"lbAuswahl", "lWortform", "bNeu"};
        QTest::newRow("task, equation shown")
            << 1 << vorn + QStringList{"lbAuswahl", "lWortform", "bPruefe", "bNeu"};
        QTest::newRow("task, question shown")
            << 2 << vorn + QStringList{"Memo", "lbAuswahl", "lWortform", "bPruefe", "bNeu"};
        QTest::newRow("wrong verdict")
            << 3 << vorn + QStringList{"lbAuswahl", "lWortform", "bWiederhole", "bHilfe", "bNeu"};
    }

    void tabReihenfolge()
    {
        QFETCH(int, lage);
        QFETCH(QStringList, reihe);
        // lage 2 switches direction before Neu. lage 1 and 3 both pose the task as an equation,
        // and 3 then checks an empty answer for a wrong verdict.
        if (lage == 2) {
            w->mWT->trigger();
            neu(taskWT());
        } else if (lage > 0) {
            neu(taskTW());
        }
        if (lage == 3) {
            pruefe();
        }
        // Tabbing starts at bNeu; each row lists bNeu last, so a full cycle must return to it.
        w->bNeu->setFocus();
        QStringList besucht;
        for (int i = 0; i < reihe.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            besucht.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(besucht, reihe);
        // Tab through the text fields typed nothing, and moving into the
        // list chose nothing.
        QCOMPARE(f->answer(), QString());
        QCOMPARE(w->Memo->exactText().contains('\t'), false);
    }

    void endeSchliesstDasFenster()
    {
        neu(taskTW());
        w->Ende1->trigger();
        QVERIFY(!w->window.isVisible());
    }
};

// QTEST_MAIN provides main(); the .moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"

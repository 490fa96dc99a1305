// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_check.h"

#include "blocklist.h"
#include "rules.h"
#include "textfield.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Row of the first selected item, or -1 when nothing is selected.
int selectedRow(const MainControls &w)
{
    const QList<QListWidgetItem *> items = w.lbAuswahl->selectedItems();
    return items.isEmpty() ? -1 : w.lbAuswahl->row(items.first());
}

model::Focus focusIn(const MainControls &w)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus == w.lbAuswahl) {
        return model::Focus::List;
    }
    if (focus == w.lWortform) {
        return model::Focus::Answer;
    }
    if (focus == w.Memo) {
        return model::Focus::Memo;
    }
    // Any other widget, or no focus at all, counts as Other.
    return model::Focus::Other;
}

// Indices joined by single blanks, so {3, 1, 2} gives "3 1 2" and an empty order gives an empty
// string.
QString orderText(const std::vector<int> &order)
{
    QStringList parts;
    for (const int index : order) {
        parts.append(QString::number(index));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Each field call sets the model's expectation beside the window's actual value under a label; the
// result is the lines gathered in c, followed by the rule violations.
QStringList differences(const model::WindowModel &m, const WindowFixture &f)
{
    const MainControls &w = f.Form1;
    Comparison c;
    c.field("\"Prüfe\" shown", m.pruefe, !w.bPruefe->isHidden());
    // Button and menu item are both held against the same model flag, so the model keeps one flag
    // per command.
    c.field("\"&Prüfe\" enabled", m.pruefe, w.Prfe1->isEnabled());
    c.field("\"Wiederhole\" shown", m.wiederhole, !w.bWiederhole->isHidden());
    c.field("\"&Wiederhole\" enabled", m.wiederhole, w.Wiederhole1->isEnabled());
    c.field("\"Hilfe\" shown", m.hilfe, !w.bHilfe->isHidden());
    c.field("Image1 shown", m.image1, !w.Image1->isHidden());
    c.field("Image2 shown", m.image2, !w.Image2->isHidden());
    c.field("panel 0", m.panel0, f.panel(Panel::Verdict));
    // Panel 1 is always expected empty; the model has no field for it.
    c.field("panel 1", QString(), f.panel(Panel::Spare));
    c.field("panel 2", m.panel2, f.panel(Panel::Value));
    c.field("lWortform", m.answer, w.lWortform->exactText());
    c.field("lTerm", m.term, w.lTerm->text());
    c.field("lTerm enabled", m.termEnabled, w.lTerm->isEnabled());
    c.field("Memo shown", m.memoShown, !w.Memo->isHidden());
    c.field("Memo", m.memo, w.Memo->exactText());
    c.field("GroupBox3", m.groupBox3, w.GroupBox3->title());
    c.field("lbAuswahl", m.list.join(QLatin1Char('|')), f.entries().join(QLatin1Char('|')));
    c.field("lbAuswahl selected row", m.selected, selectedRow(w));
    c.field("lbAuswahl current row", m.current, w.lbAuswahl->currentRow());
    c.field("mTW checked", m.tw, w.mTW->isChecked());
    // mWT is held against the negation of m.tw, so the model's one flag stands for both check
    // marks.
    c.field("mWT checked", !m.tw, w.mWT->isChecked());
    const std::array<QCheckBox *, 4> boxes = f.operationBoxes();
    static constexpr std::array<const char *, 4> boxNames{"cbAdd", "cbSub", "cbMult", "cbDiv"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        c.field(boxNames[i], m.operations[i], boxes[i]->isChecked());
    }
    // Fails whenever another window, such as the dialog, is still the active one.
    c.field("main window active", true, QApplication::activeWindow() == &w.window);
    // Focus is compared as the enum's integer value.
    c.field("focus", static_cast<int>(m.focus), static_cast<int>(focusIn(w)));

    // The exercise state behind the window.
    const Uebung &u = w.uebung();
    c.field("task kind", m.aufgabe.Aufgabentyp, u.aufgabe().Aufgabentyp);
    c.field("task Zahl1", m.aufgabe.Zahl1, u.aufgabe().Zahl1);
    c.field("task Zahl2", m.aufgabe.Zahl2, u.aufgabe().Zahl2);
    c.field("task sign", m.aufgabe.Rechenzeichen, u.aufgabe().Rechenzeichen);
    c.field("task TypErlaubt", m.aufgabe.TypErlaubt, u.aufgabe().TypErlaubt);
    // The exercise's palettes are read from index 1: word blocks 1 to 21 against model slots 0 to
    // 20, and below, equation blocks 1 to 5 against slots 0 to 4.
    for (std::size_t i = 1; i <= 21; ++i) {
        c.field(qPrintable(QStringLiteral("word block %1").arg(i)), m.wortbausteine[i - 1],
                u.wortbausteine()[i]);
    }
    for (std::size_t i = 1; i <= 5; ++i) {
        c.field(qPrintable(QStringLiteral("equation block %1").arg(i)),
                m.gleichungsbausteine[i - 1], u.gleichungsbausteine()[i]);
    }
    // An empty order in the model skips this comparison; otherwise the exercise's order is copied
    // into a vector so orderText can print it.
    if (!m.wortfolge.empty()) {
        c.field("Wortfolge", orderText(m.wortfolge),
                orderText({u.wortfolge().begin(), u.wortfolge().end()}));
    }
    if (!m.gleichungsfolge.empty()) {
        c.field("Gleichungsfolge", orderText(m.gleichungsfolge),
                orderText({u.gleichungsfolge().begin(), u.gleichungsfolge().end()}));
    }
    c.lines.append(ruleViolations(w));
    return c.lines;
}

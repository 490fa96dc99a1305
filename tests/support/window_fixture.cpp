// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "blocklist.h"
#include "exact_text.h"
#include "textfield.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

WindowFixture::WindowFixture()
{
    // The constructor does not fail when activation times out: it records the result in `active`,
    // and tests can check that flag before relying on focus.
    Form1.move(40, 40);
    Form1.show();
    Form1.activateWindow();
    active = QTest::qWaitForWindowActive(&Form1);
}

long &WindowFixture::inputsSent()
{
    // A function-local static, so there is one count for the whole test process and every fixture
    // adds to the same number; nothing here resets it.
    static long count = 0;
    return count;
}

std::array<QCheckBox *, 4> WindowFixture::operationBoxes() const
{
    // The order is cbAdd, cbSub, cbMult, cbDiv, the same order as the model's `operations`, which
    // a task kind indexes as kind / 2.
    return {Form1.cbAdd, Form1.cbSub, Form1.cbMult, Form1.cbDiv};
}

QString WindowFixture::panel(TForm1::Panel panel) const
{
    return Form1.statusPanel(panel)->text();
}

QString WindowFixture::answer() const
{
    return Form1.lWortform->exactText();
}

QStringList listEntries(const TForm1 &window)
{
    QStringList texts;
    // Reads the rows from top to bottom; an empty list gives an empty list of texts.
    for (int i = 0; i < window.lbAuswahl->count(); ++i) {
        texts.append(window.lbAuswahl->item(i)->text());
    }
    return texts;
}

QStringList WindowFixture::entries() const
{
    return listEntries(Form1);
}

int WindowFixture::rowOf(const QString &text) const
{
    // indexOf returns the first matching row, so with duplicate texts the lower rows are never
    // found; a text that no row shows gives -1.
    return static_cast<int>(entries().indexOf(text));
}

QPoint WindowFixture::centreOf(int row) const
{
    QListWidgetItem *item = Form1.lbAuswahl->item(row);
    // The row is scrolled into view first, because a point in a scrolled-out row would lie outside
    // the viewport and the click would miss it.
    Form1.lbAuswahl->scrollToItem(item);
    return Form1.lbAuswahl->visualItemRect(item).center();
}

void WindowFixture::click(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    ++inputsSent();
    // The point is mapped into window coordinates and sent to the window handle, so Qt itself
    // hit-tests which widget lies under it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

void WindowFixture::click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

void WindowFixture::clickRow(int row) const
{
    const QPoint centre = centreOf(row);
    // Clicks the viewport, because centreOf returns viewport coordinates.
    click(Form1.lbAuswahl->viewport(), centre);
}

void WindowFixture::clickTexts(const QStringList &texts) const
{
    for (const QString &text : texts) {
        // Each text is looked up again before its click, so a text shown twice clicks the same
        // first row both times.
        clickRow(rowOf(text));
    }
}

void WindowFixture::chooseMenuItem(QAction *item) const
{
    // actionGeometry is in menu-bar coordinates, which is the widget that click maps from.
    click(Form1.MainMenu1, Form1.MainMenu1->actionGeometry(item).center());
}

bool WindowFixture::reactivate() const
{
    // Pending events are processed first, so an activation change that is still queued is seen
    // before the check.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &Form1) {
        Form1.activateWindow();
    }
    // Not qWaitForWindowActive: that counts a window active while a popup of
    // its own is.
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == &Form1; }, 2000);
}

bool WindowFixture::chooseDirectionByMouse(QAction *item) const
{
    QMenu *menu = Form1.Aufgabenart1;
    chooseMenuItem(menu->menuAction());
    // Returns false if the popup does not appear within 2000 ms.
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
        return false;
    }
    click(menu, menu->actionGeometry(item).center());
    // Because && short-circuits, reactivate runs only after the menu has closed.
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000) && reactivate();
}

bool WindowFixture::chooseWTByKeyboard() const
{
    QMenu *menu = Form1.Aufgabenart1;
    // Alt+A and W are counted up front as two inputs.
    inputsSent() += 2;
    QTest::keyClick(&Form1, Qt::Key_A, Qt::AltModifier);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
        return false;
    }
    // W goes to the popup itself, which now holds the keyboard.
    QTest::keyClick(menu, Qt::Key_W);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000) && reactivate();
}

void WindowFixture::placeCursor(TextField *field, int position)
{
    field->setFocus(Qt::MouseFocusReason);
    QTextCursor cursor(field->document());
    // The position is converted through textPosition against exactText before the cursor is set.
    cursor.setPosition(textPosition(field->exactText(), position));
    // The local cursor is only a copy; setTextCursor is what moves the field's own cursor.
    field->setTextCursor(cursor);
}

void WindowFixture::typeKey(QWidget *target, QChar character)
{
    ++inputsSent();
    // A '\n' is sent as the Return key rather than as a character.
    if (character == QLatin1Char('\n')) {
        QTest::keyClick(target, Qt::Key_Return);
    } else if (character.unicode() < 0x80) {
        QTest::keyClick(target, character.toLatin1());
    } else {
        // QTest knows the keys of ASCII only; Qt's key codes of the Latin-1
        // letters are their upper-case code points.
        QTest::sendKeyEvent(QTest::Click, target,
                            static_cast<Qt::Key>(character.toUpper().unicode()), QString(character),
                            Qt::NoModifier);
    }
}

void WindowFixture::typeKeys(TextField *field, int position, const QString &text)
{
    // The cursor is placed only once; each typed key then moves it on.
    placeCursor(field, position);
    for (const QChar character : text) {
        typeKey(field, character);
    }
}

void WindowFixture::typeAnswer(const QString &text) const
{
    // The position is the current answer's length, so typing starts at its end.
    typeKeys(Form1.lWortform, static_cast<int>(answer().size()), text);
}

void WindowFixture::backspace(TextField *field, int position, int count)
{
    placeCursor(field, position);
    // All presses are counted before they are sent; a count of 0 sends nothing.
    inputsSent() += count;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(field, Qt::Key_Backspace);
    }
}

void WindowFixture::paste(TextField *field, int position, QMimeData *data)
{
    // The clipboard is filled before the cursor is placed, so Ctrl+V pastes this data.
    QGuiApplication::clipboard()->setMimeData(data);
    placeCursor(field, position);
    ++inputsSent();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void WindowFixture::pasteText(TextField *field, const QString &text)
{
    // There is no delete here: the QMimeData is handed to the clipboard by paste.
    auto *data = new QMimeData;
    data->setText(text);
    paste(field, static_cast<int>(field->exactText().size()), data);
}

void WindowFixture::clear(TextField *field)
{
    field->setFocus(Qt::MouseFocusReason);
    inputsSent() += 2;
    // Ctrl+A selects everything, and Backspace then removes the selection in one press.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

bool WindowFixture::openSolutions(const std::function<void()> &whileOpen)
{
    click(Form1.bHilfe);
    return whileSolutionsOpen(whileOpen);
}

bool WindowFixture::whileSolutionsOpen(const std::function<void()> &whileOpen)
{
    // The dialog opens without an event loop of its own: the press has
    // returned, and the dialog is shown or about to become active.
    const bool opened = QTest::qWaitFor(
        [this] { return Form2.isVisible() && QApplication::activeWindow() == &Form2; }, 2000);
    // The callback runs only when the dialog really opened and a callback was given.
    if (opened && whileOpen) {
        whileOpen();
    }
    // Rejects the dialog only if the callback left it open.
    if (Form2.isVisible()) {
        Form2.reject();
    }
    // reactivate comes first, so it runs even when the dialog never opened.
    return reactivate() && opened;
}

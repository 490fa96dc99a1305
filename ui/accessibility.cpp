// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcer.h"
#include "tamsel_u2.h"
#include "textfield.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr char decorationProperty[] = "tamselDecoration";
constexpr char coverProperty[] = "tamselCoveredBy";
constexpr char captionProperty[] = "tamselCaption";
constexpr char wholeLinesProperty[] = "tamselWholeLines";
constexpr int focusFrameWidth = 2;

// A label read by the screen reader only while it can be seen: under its
// cover, or as pure decoration, it reports itself invisible and nameless.
class ReadableLabel : public QAccessibleWidget
{
public:
    explicit ReadableLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (hidden()) {
            return {};
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return spokenName();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (hidden()) {
            s.invisible = true;
        }
        return s;
    }

private:
    // "Ergebnis: falsch", "Wert: 4444", or the caption alone while empty.
    QString spokenName() const
    {
        const QString shown = static_cast<QLabel *>(widget())->text();
        const QString caption = widget()->property(captionProperty).toString();
        if (caption.isEmpty() || shown.startsWith(caption)) {
            return shown;
        }
        return shown.isEmpty() ? caption : caption + QStringLiteral(": ") + shown;
    }

    bool hidden() const
    {
        if (widget()->property(decorationProperty).toBool()) {
            return true;
        }
        const auto *cover = widget()->property(coverProperty).value<QWidget *>();
        if (cover != nullptr && cover->isVisible()) {
            return true;
        }
        // An empty label without a name of its own has nothing to say.
        return widget()->accessibleName().isEmpty() && spokenName().isEmpty();
    }
};

// Qt reports a modal dialog as an ordinary window; screen
// readers need to know that nothing else takes input meanwhile.
class ModalDialog : public QAccessibleWidget
{
public:
    explicit ModalDialog(QWidget *dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal() || widget()->windowModality() != Qt::NonModal;
        return s;
    }
};

// A field whose lines, for a screen reader, are its paragraphs: Qt reports
// the line under the caret as it is drawn, so a paragraph that wraps would
// be read in halves. The text, the caret and the selection are the field's
// own; Qt's default splits the text into lines at its line breaks only.
class WholeLines : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit WholeLines(QPlainTextEdit *field) : QAccessibleWidget(field, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? all() : QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return all().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(all().size()); }

    int cursorPosition() const override { return field()->textCursor().position(); }

    void setCursorPosition(int position) override { setSelection(0, position, position); }

    int selectionCount() const override { return field()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = field()->textCursor();
        const bool any = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = any ? cursor.selectionStart() : 0;
        *endOffset = any ? cursor.selectionEnd() : 0;
    }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int) override
    {
        QTextCursor cursor = field()->textCursor();
        cursor.clearSelection();
        field()->setTextCursor(cursor);
    }

    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor(field()->document());
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        field()->setTextCursor(cursor);
    }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(field()->document());
        cursor.setPosition(clamped(offset));
        QRect rect = field()->cursorRect(cursor);
        const QString character = all().mid(offset, 1);
        rect.setWidth(qMax(1, field()->fontMetrics().horizontalAdvance(character)));
        return QRect(field()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = field()->viewport()->mapFromGlobal(point);
        return field()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(field()->document());
        cursor.setPosition(clamped(startIndex));
        field()->setTextCursor(cursor);
        field()->ensureCursorVisible();
    }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QPlainTextEdit *field() const { return static_cast<QPlainTextEdit *>(widget()); }

    // The field's text with '\n' between paragraphs, position for position.
    QString all() const { return exactText(field()); }

    int clamped(int offset) const { return qBound(0, offset, characterCount()); }
};

// Chosen by the object's C++ type, not by the class name Qt passes in: a
// renamed or derived class keeps its interface. Qt asks once for each class
// of the object's ancestry, most derived first, and keeps the first answer.
QAccessibleInterface *tamselInterfaces(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    if (auto *dialog = qobject_cast<TForm2 *>(object)) {
        return new ModalDialog(dialog);
    }
    auto *field = qobject_cast<QPlainTextEdit *>(object);
    if (field != nullptr && field->property(wholeLinesProperty).toBool()) {
        return new WholeLines(field);
    }
    auto *label = qobject_cast<QLabel *>(object);
    if (label != nullptr &&
        (label->property(decorationProperty).isValid() ||
         label->property(coverProperty).isValid() || label->property(captionProperty).isValid())) {
        return new ReadableLabel(label);
    }
    return nullptr;
}

class EnterKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        // Holding the key down must not press the button again and again.
        if (!key->isAutoRepeat()) {
            static_cast<QAbstractButton *>(watched)->click();
        }
        return true;
    }
};

class VisibleFocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect) {
            drawFocusFrame(option, option->rect, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Some styles mark a focused push button only by a tint of its
        // outline, and only after the first key press.
        if (element == PE_PanelButtonCommand && (option->state & State_HasFocus)) {
            drawFocusFrame(option, option->rect.adjusted(3, 3, -3, -3), painter);
        }
    }

private:
    static void drawFocusFrame(const QStyleOption *option, const QRect &rect, QPainter *painter)
    {
        painter->save();
        QPen pen(option->palette.color(QPalette::WindowText), focusFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const int inset = focusFrameWidth / 2;
        painter->drawRect(rect.adjusted(inset, inset, -inset, -inset));
        painter->restore();
    }
};

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(tamselInterfaces);
}

void reportFocusAfterMenu(QMenuBar *menuBar)
{
    // Qt hands the focus back from the menu bar without telling the screen
    // reader, which would go on presenting the menu item as focused. The bar
    // reports the choice after the item itself, so after its handler, which
    // may have moved the focus.
    QObject::connect(menuBar, &QMenuBar::triggered, menuBar, [] {
        if (QWidget *focused = QApplication::focusWidget()) {
            QAccessibleEvent focus(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void pressOnEnter(QAbstractButton *button)
{
    button->installEventFilter(new EnterKeyFilter(button));
}

void hideFromScreenReader(QLabel *label)
{
    label->setProperty(decorationProperty, true);
}

void setSpokenCaption(QLabel *label, const QString &caption)
{
    label->setProperty(captionProperty, caption);
}

void readParagraphsAsLines(QPlainTextEdit *field)
{
    field->setProperty(wholeLinesProperty, true);
}

void setCoveredBy(QLabel *label, QWidget *cover)
{
    label->setProperty(coverProperty, QVariant::fromValue(cover));
}

QStyle *styleWithVisibleFocus()
{
    return new VisibleFocusStyle();
}

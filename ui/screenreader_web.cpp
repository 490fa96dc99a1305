// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser's screen-reader view. Qt 6.4 draws the windows into one canvas
// and puts nothing of them into the page, so a screen reader in the browser
// finds neither a control nor a message. This file keeps a mirror of the
// windows in the page: an invisible element over each control, made from
// what Qt's accessibility interfaces say of it (role, name, hint, state and
// place), so the names are those the desktop's screen readers hear. The page
// side, which makes the elements and hands keys, clicks and focus back,
// lies in screenreader_web.js.
//
// Qt 6.5 and later put the windows' accessibility into the page themselves:
// this file and screenreader_web.js go when the project moves to one of them.
#include "announcer.h"
#include "screenreader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <optional>
#include <string>

namespace {

// How each role Qt reports is offered in the page, as an ARIA role. "text"
// is plain text without a role; no role at all leaves the object out with
// everything it holds: the sentences reach the screen reader through the
// page's own live region, and the rest is Qt's machinery. A role missing
// from the table is a container of no meaning of its own (the client area,
// a scroll area's viewport): its children stand in its place.
struct PageRole
{
    QAccessible::Role qt;
    const char *aria;
};

constexpr PageRole pageRoles[] = {
    {QAccessible::Window, "region"},
    {QAccessible::Dialog, "dialog"},
    {QAccessible::MenuBar, "menubar"},
    {QAccessible::PopupMenu, "menu"},
    {QAccessible::MenuItem, "menuitem"},
    {QAccessible::Grouping, "group"},
    {QAccessible::Border, "group"},
    // Not "status": that role would read each verdict a second time.
    {QAccessible::StatusBar, "group"},
    {QAccessible::PushButton, "button"},
    {QAccessible::CheckBox, "checkbox"},
    {QAccessible::RadioButton, "radio"},
    {QAccessible::List, "listbox"},
    {QAccessible::ListItem, "option"},
    {QAccessible::EditableText, "textbox"},
    {QAccessible::StaticText, "text"},
    {QAccessible::Graphic, "img"},
    {QAccessible::Notification, nullptr},
    {QAccessible::ScrollBar, nullptr},
    {QAccessible::Grip, nullptr},
    {QAccessible::ToolTip, nullptr},
    {QAccessible::Separator, nullptr},
};

std::optional<const char *> pageRole(QAccessible::Role role)
{
    const auto *found = std::find_if(std::begin(pageRoles), std::end(pageRoles),
                                     [role](const PageRole &entry) { return entry.qt == role; });
    if (found == std::end(pageRoles)) {
        return std::nullopt;
    }
    return found->aria;
}

// The widget an object belongs to: itself, or the list of a list entry, or
// the menu bar of an item.
QWidget *widgetOf(QAccessibleInterface *iface)
{
    for (QAccessibleInterface *at = iface; at != nullptr; at = at->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(at->object())) {
            return widget;
        }
    }
    return nullptr;
}

// What a mouse click gives a control before it presses it.
void giveClickFocus(QWidget *widget)
{
    if ((widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && !widget->hasFocus()) {
        widget->setFocus(Qt::MouseFocusReason);
    }
}

// A list entry chosen from the page is chosen as by a click on it: the list
// appends on every click, also on the entry already selected, where Qt's own
// action for an entry would only toggle its selection.
void clickEntry(QAccessibleInterface *entry)
{
    auto *view = qobject_cast<QAbstractItemView *>(widgetOf(entry));
    QAccessibleTableCellInterface *cell = entry->tableCellInterface();
    if (view == nullptr || view->model() == nullptr || cell == nullptr) {
        return;
    }
    const QModelIndex index =
        view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex());
    giveClickFocus(view);
    view->scrollTo(index);
    const QPointF at = view->visualRect(index).center();
    const QPointF global = view->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

// While a modal dialog is open, the windows below it take no input.
bool blockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && widget->window() != modal;
}

class PageMirror : public QObject
{
public:
    PageMirror(QWidget *window, Announcer *announcer) : QObject(window), window(window)
    {
        emscripten::val::module_property("tamselMirror").call<void>("attach");
        connect(announcer, &Announcer::spoken, this, [this](const QString &sentence) {
            pendingSentence = sentence;
            schedule();
        });
        connect(qApp, &QApplication::focusChanged, this, [this] { schedule(); });
        // Whatever changes on the screen makes its window repaint: a text, a
        // state, a control shown or hidden, the list scrolled, a menu opened.
        qApp->installEventFilter(this);
        for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
            forgetEntriesOnChange(view);
        }
        schedule();
    }

    void activate(QAccessible::Id id)
    {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        QWidget *widget = iface != nullptr && iface->isValid() ? widgetOf(iface) : nullptr;
        // Only what the pupil could click: a control the window has just
        // hidden (a check that has hidden "Prüfe") must not run again. A
        // block scrolled out of the list's view is scrolled back for it.
        const bool shown = iface != nullptr &&
                           (iface->role() == QAccessible::ListItem || !iface->state().invisible);
        if (widget == nullptr || !shown || !widget->isVisible() || blockedByModal(widget) ||
            iface->state().disabled || !widget->isEnabled()) {
            return;
        }
        if (iface->role() == QAccessible::ListItem) {
            clickEntry(iface);
            return;
        }
        QAccessibleActionInterface *actions = iface->actionInterface();
        if (actions == nullptr) {
            return;
        }
        const QStringList offered = actions->actionNames();
        for (const QString &action :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
              QAccessibleActionInterface::showMenuAction()}) {
            if (offered.contains(action)) {
                if (iface->object() == widget) {
                    giveClickFocus(widget);
                }
                actions->doAction(action);
                return;
            }
        }
    }

    // The screen reader has moved to a control's element: keys typed next
    // must reach that control. Where the window cannot follow, the element
    // of the window's own focus takes the page's focus back.
    void focusFromPage(QAccessible::Id id)
    {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        auto *widget = iface != nullptr ? qobject_cast<QWidget *>(iface->object()) : nullptr;
        if (widget != nullptr && !widget->hasFocus() && widget->isVisible() &&
            widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !blockedByModal(widget)) {
            widget->setFocus(Qt::OtherFocusReason);
        }
        lastSent.clear();
        schedule();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            schedule();
        }
        return false;
    }

private:
    // Once for everything that happened in one turn of the event loop, after
    // the repaints it asked for.
    void schedule()
    {
        if (scheduled) {
            return;
        }
        scheduled = true;
        QMetaObject::invokeMethod(this, &PageMirror::refresh, Qt::QueuedConnection);
    }

    // Qt's interface of a list keeps one object per entry, which it forgets
    // only when told of a change to the list's entries; in the browser,
    // where nothing listens to Qt's accessibility events, nobody tells it,
    // and after a refill it would go on offering the entries that are gone.
    void forgetEntriesOnChange(QAbstractItemView *view)
    {
        QAbstractItemModel *model = view->model();
        if (model == nullptr) {
            return;
        }
        QPointer<QAbstractItemView> guarded = view;
        auto forget = [guarded] {
            QAccessibleInterface *iface =
                guarded ? QAccessible::queryAccessibleInterface(guarded) : nullptr;
            if (iface != nullptr && iface->tableInterface() != nullptr) {
                QAccessibleTableModelChangeEvent reset(
                    guarded, QAccessibleTableModelChangeEvent::ModelReset);
                iface->tableInterface()->modelChange(&reset);
            }
        };
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    }

    void refresh()
    {
        scheduled = false;
        QJsonArray roots;
        focused = 0;
        for (QWidget *top : windows()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(top);
            const QPoint canvas = top->screen()->geometry().topLeft();
            describe(iface, QRect(canvas, QSize()), false, roots);
        }
        QJsonObject state{{"windows", roots}, {"focus", static_cast<qint64>(focused)}};
        const QByteArray shown = QJsonDocument(state).toJson(QJsonDocument::Compact);
        if (shown == lastSent && !pendingSentence) {
            return;
        }
        lastSent = shown;
        if (pendingSentence) {
            state.insert("sentence", *pendingSentence);
            pendingSentence.reset();
        }
        const QByteArray json = QJsonDocument(state).toJson(QJsonDocument::Compact);
        emscripten::val::module_property("tamselMirror")
            .call<void>("update", std::string(json.constData(), json.size()));
    }

    // The main window first, then the dialogs over it; menus and tooltips
    // are shown through their owners.
    QList<QWidget *> windows() const
    {
        QList<QWidget *> shown;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) {
                continue;
            }
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(top);
            if (iface != nullptr &&
                (iface->role() == QAccessible::Window || iface->role() == QAccessible::Dialog)) {
                shown.append(top);
            }
        }
        std::sort(shown.begin(), shown.end(), [this](QWidget *a, QWidget *b) {
            if ((a == window) != (b == window)) {
                return a == window;
            }
            return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(a)) <
                   QAccessible::uniqueId(QAccessible::queryAccessibleInterface(b));
        });
        return shown;
    }

    // Adds the object's element, or its children in its place, to `into`.
    // Places count from `parentRect`, the place of the element it lies in.
    void describe(QAccessibleInterface *iface, const QRect &parentRect, bool parentFocused,
                  QJsonArray &into)
    {
        if (iface == nullptr || !iface->isValid()) {
            return;
        }
        const QAccessible::Role role = iface->role();
        const std::optional<const char *> aria = pageRole(role);
        const QAccessible::State state = iface->state();
        if (!aria) {
            for (int i = 0; i < iface->childCount(); ++i) {
                describe(iface->child(i), parentRect, parentFocused, into);
            }
            return;
        }
        if (*aria == nullptr) {
            return;
        }
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        QJsonObject node{{"id", static_cast<qint64>(id)}, {"role", *aria}};
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty()) {
            node.insert("name", name);
        }
        const QString description = iface->text(QAccessible::Description);
        if (!description.isEmpty()) {
            node.insert("description", description);
        }
        const QRect rect = iface->rect();
        node.insert("x", rect.x() - parentRect.x());
        node.insert("y", rect.y() - parentRect.y());
        node.insert("width", rect.width());
        node.insert("height", rect.height());

        // An entry scrolled out of the list's view is still one of its
        // entries; the list's element clips it, as the list does.
        const bool hidden = state.invisible && role != QAccessible::ListItem;
        const bool focusable = state.focusable && role != QAccessible::ListItem;
        const bool checkable = state.checkable || role == QAccessible::CheckBox;
        addFlag(node, "hidden", hidden);
        addFlag(node, "focusable", focusable || role == QAccessible::MenuItem);
        addFlag(node, "disabled", state.disabled);
        addFlag(node, "readonly", state.readOnly && role == QAccessible::EditableText);
        addFlag(node, "modal", state.modal);
        addFlag(node, "multiline", state.multiLine);
        if (checkable) {
            node.insert("checked", static_cast<bool>(state.checked));
            if (role == QAccessible::MenuItem) {
                node.insert("role", "menuitemcheckbox");
            }
        }
        if (role == QAccessible::ListItem) {
            node.insert("selected", static_cast<bool>(state.selected));
        }
        if (role == QAccessible::EditableText) {
            node.insert("lines",
                        QJsonArray::fromStringList(textOf(iface).split(QLatin1Char('\n'))));
            if (QAccessibleTextInterface *text = iface->textInterface()) {
                node.insert("caret", text->cursorPosition());
            }
        }

        // The entry Qt calls focused is the list's current one, focused only
        // while the list itself has the focus.
        const bool isFocused =
            state.focused && !hidden && (role != QAccessible::ListItem || parentFocused);
        if (isFocused) {
            focused = id;
        }
        if (role == QAccessible::ListItem && state.focused) {
            currentEntry = id;
        }
        if (role == QAccessible::List) {
            currentEntry = 0;
        }
        QJsonArray children;
        for (int i = 0; i < iface->childCount(); ++i) {
            describe(iface->child(i), rect, isFocused, children);
        }
        // The entry the arrow keys start from, which the screen reader names
        // while the list has the focus.
        if (role == QAccessible::List && currentEntry != 0) {
            node.insert("current", static_cast<qint64>(currentEntry));
        }
        if (!children.isEmpty()) {
            node.insert("children", children);
        }
        into.append(node);
    }

    static void addFlag(QJsonObject &node, const char *key, bool on)
    {
        if (on) {
            node.insert(QLatin1String(key), true);
        }
    }

    static QString textOf(QAccessibleInterface *iface)
    {
        if (QAccessibleTextInterface *text = iface->textInterface()) {
            return text->text(0, text->characterCount());
        }
        return iface->text(QAccessible::Value);
    }

    QPointer<QWidget> window;
    std::optional<QString> pendingSentence;
    QByteArray lastSent;
    QAccessible::Id focused = 0;
    QAccessible::Id currentEntry = 0;
    bool scheduled = false;
};

QPointer<PageMirror> mirror;

void activateFromPage(unsigned id)
{
    if (mirror) {
        mirror->activate(id);
    }
}

void focusFromPage(unsigned id)
{
    if (mirror) {
        mirror->focusFromPage(id);
    }
}

} // namespace

// The page's side calls these (screenreader_web.js).
EMSCRIPTEN_BINDINGS(tamsel_screenreader)
{
    emscripten::function("tamselMirrorActivate", &activateFromPage);
    emscripten::function("tamselMirrorFocus", &focusFromPage);
}

void attachScreenReader(QWidget *window, Announcer *announcer)
{
    mirror = new PageMirror(window, announcer);
}

// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace {

// Qt connects to the accessibility bus only once the bus has told it the
// address, an answer that arrives through the event loop after the window
// is already on its way to the screen. When the window manager activates the
// window first, Qt drops the activation and the first focus, since nobody is
// listening yet, and a screen reader that runs stays silent until the pupil
// presses a key. So once the connection is made, a window that became active
// in that gap is reported again, with its focus.
class LateConnectionReport : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit LateConnectionReport(QWidget *window) : QObject(window), window(window)
    {
        QAccessible::installActivationObserver(this);
    }

    ~LateConnectionReport() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        // Qt marks itself active just before it makes what sends the events,
        // so the report waits for the event loop; only a window that was
        // active already lost its activation.
        if (!active || !window->isActiveWindow()) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this] { reportActiveWindow(); }, Qt::QueuedConnection);
    }

private:
    void reportActiveWindow()
    {
        if (!window->isActiveWindow()) {
            return;
        }
        QAccessible::State activated;
        activated.active = true;
        QAccessibleStateChangeEvent activation(window, activated);
        QAccessible::updateAccessibility(&activation);
        if (QWidget *focused = window->focusWidget()) {
            QAccessibleEvent focus(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    QWidget *window;
};

} // namespace

void attachScreenReader(QWidget *window, Announcer * /*announcer*/)
{
    // Already connected: every event reaches the bus as it happens.
    if (QAccessible::isActive()) {
        return;
    }
    new LateConnectionReport(window);
}

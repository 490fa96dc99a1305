// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Linked into the browser build only: what the browser platform of Qt 6.4
// does differently from a desktop, mended at start-up, before the first
// window is shown.
//
// Fonts: a browser page sees none of the machine's fonts, so the face the
// layout was drawn for travels inside the program.
//
// Windows: the page has no window manager. A click on a window that a modal
// dialog blocks activates and raises that window all the same, the dialog
// disappears behind it, and the keys go to the blocked window, which drops
// them: the pupil could only reload the page. A new dialog is not activated
// either, and when a modal dialog closes, nothing activates the window below
// it again, so the focus its caller set there (on "Hilfe") never arrives. An
// application-wide event filter does what a window manager would do.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace {

void registerEmbeddedFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
}

// Whether the modal dialog keeps the window from the pupil's input.
bool blocks(const QWidget *modal, const QWidget *window)
{
    if (window == modal || modal->isAncestorOf(window))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    return window->isAncestorOf(modal);
}

class ModalKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            onActivated(watched);
            break;
        case QEvent::Show:
            onShown(watched);
            break;
        case QEvent::Hide:
            onHidden(watched);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void onActivated(QObject *watched)
    {
        auto *window = qobject_cast<QWidget *>(watched);
        QWidget *modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal || !modal->isVisible() ||
            !blocks(modal, window) || bringBackQueued_)
            return;
        // Later, once the platform has finished raising the clicked window.
        bringBackQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                bringBackQueued_ = false;
                QWidget *current = QApplication::activeModalWidget();
                if (!current || !current->isVisible())
                    return;
                current->raise();
                current->activateWindow();
            },
            Qt::QueuedConnection);
    }

    void onShown(QObject *watched)
    {
        auto *dialog = qobject_cast<QWidget *>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal())
            return;
        // A click on the window below a window-modal dialog (QDialog::open())
        // sends the platform round in circles, since Qt names the blocked
        // window itself as the one that blocks it; the page never answers
        // input again. Application-modal is the same here, as the page shows
        // one main window, and Qt names the dialog.
        if (dialog->windowModality() == Qt::WindowModal) {
            dialog->setWindowModality(Qt::ApplicationModal);
            // The widget's own call stops early when it was modal already.
            if (QWindow *handle = dialog->windowHandle())
                handle->setModality(Qt::ApplicationModal);
        }
        QWidget *below = QApplication::activeWindow();
        if (!below || below == dialog)
            below = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        below_ = below;
        // Nothing activates a new window on the page either: without this the
        // keys (Escape, Tab) would go on to the blocked window below.
        QPointer<QWidget> shown = dialog;
        QMetaObject::invokeMethod(
            this,
            [shown] {
                if (shown && shown->isVisible()) {
                    shown->raise();
                    shown->activateWindow();
                }
            },
            Qt::QueuedConnection);
    }

    void onHidden(QObject *watched)
    {
        auto *dialog = qobject_cast<QWidget *>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal() || !below_)
            return;
        QPointer<QWidget> below = below_;
        below_ = nullptr;
        // Later, once the dialog's closing has run its handlers and they have
        // set the focus widget of the window below.
        QMetaObject::invokeMethod(
            this,
            [below] {
                if (!below || !below->isVisible())
                    return;
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal->isVisible())
                    return;
                below->raise();
                below->activateWindow();
            },
            Qt::QueuedConnection);
    }

    bool bringBackQueued_ = false;
    QPointer<QWidget> below_;
};

void setUpBrowserPlatform()
{
    registerEmbeddedFonts();
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new ModalKeeper(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpBrowserPlatform)

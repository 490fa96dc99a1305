// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"
#include "screenreader.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <oleacc.h>
#include <windows.h>

// Windows screen readers ask a window for its accessibility themselves when
// it comes to the foreground, so nothing is lost before they connect. What
// they miss is the announcer: Qt 6.4's UI Automation bridge passes on names
// and the focus, but not a notification that appears. So every sentence is
// also written into a live region of the window's own, a child window that
// nobody sees, and Windows is told that the region changed: NVDA reads the
// region's name when it hears of the change, after the focus, and Narrator
// does so for a region that says it is polite. Qt's other way to a screen
// reader, a value change with text, which its bridge raises as an important
// notification, is not taken: NVDA would cut short the focus that "Prüfe"
// moves, and with both ways every sentence would be heard twice.

namespace {

// Missing from MinGW-w64 10's headers: the UI Automation property that makes
// an element a live region, and its value that lets the screen reader finish
// what it is saying (the focus) before the sentence.
constexpr GUID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG polite = 1;

// The live region of one main window. It lives as long as the window's
// native window: when Qt makes that anew (the window's id changes), the
// region goes with the old one and comes again in the new one.
class LiveRegion : public QObject
{
public:
    LiveRegion(QWidget *window, Announcer *announcer) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        connect(announcer, &Announcer::spoken, this, &LiveRegion::say);
        open();
    }

    ~LiveRegion() override
    {
        // Made a child of the window, so gone before the window's native window.
        close();
        if (properties != nullptr) {
            properties->Release();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window) {
            switch (event->type()) {
            case QEvent::PlatformSurface:
                // Still there: the region's property is taken back before
                // Windows destroys the region with its parent.
                if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
                    close();
                }
                break;
            case QEvent::WinIdChange:
                close();
                open();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A static text of no size in the window's client area: it shows
    // nothing, takes no focus, lies in no tab order and no click reaches it.
    void open()
    {
        const WId id = window->internalWinId();
        if (id == 0 || region != nullptr) {
            return;
        }
        parent = reinterpret_cast<HWND>(id);
        region = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Static", L"",
                                 WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        if (region == nullptr) {
            return;
        }
        // Qt has initialised COM on this thread for its windows platform.
        if (properties == nullptr &&
            FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices,
                                    reinterpret_cast<void **>(&properties)))) {
            properties = nullptr;
        }
        if (properties != nullptr) {
            VARIANT setting{};
            setting.vt = VT_I4;
            setting.lVal = polite;
            properties->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    liveSettingProperty, setting);
        }
    }

    void close()
    {
        if (region == nullptr) {
            return;
        }
        // The region goes with its parent; a parent already gone took it along.
        if (IsWindow(parent) && GetParent(region) == parent) {
            if (properties != nullptr) {
                MSAAPROPID setting = liveSettingProperty;
                properties->ClearHwndProps(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           &setting, 1);
            }
            DestroyWindow(region);
        }
        region = nullptr;
        parent = nullptr;
    }

    void say(const QString &sentence)
    {
        if (region == nullptr) {
            return;
        }
        SetWindowTextW(region, reinterpret_cast<const wchar_t *>(sentence.utf16()));
        // Raised anew for every sentence, so a sentence that repeats the last
        // one is heard again.
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, region, OBJID_CLIENT, CHILDID_SELF);
    }

    QWidget *window;
    HWND parent = nullptr;
    HWND region = nullptr;
    IAccPropServices *properties = nullptr;
};

} // namespace

void attachScreenReader(QWidget *window, Announcer *announcer)
{
    // Only Qt's own Windows platform gives the window a native window; the
    // tests' offscreen platform has ids that are no window handles.
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        return;
    }
    new LiveRegion(window, announcer);
}

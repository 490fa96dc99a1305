// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live region through which Windows screen readers hear the announcer
// (ui/screenreader_windows.cpp), inside the program's own process on Qt's
// Windows platform: a window as the program makes it, with its announcer,
// and every live-region event read back as a screen reader reads it.
#include "announcer.h"
#include "liveregion_reader.h"
#include "screenreader.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>
#include <windows.h>

namespace {

// Every live-region event of this process, read when it comes.
struct Heard
{
    LiveRegionReport report;
    bool clientObject;
};

std::vector<Heard> &heard()
{
    static std::vector<Heard> events;
    return events;
}

void CALLBACK onLiveRegion(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                           LONG child, DWORD /*thread*/, DWORD /*time*/)
{
    heard().push_back(
        {readLiveRegion(window, object, child), object == OBJID_CLIENT && child == CHILDID_SELF});
}

BOOL CALLBACK collectChild(HWND child, LPARAM children)
{
    reinterpret_cast<std::vector<HWND> *>(children)->push_back(child);
    return TRUE;
}

// The native child windows of a window: Qt makes none for plain widgets,
// so these are the live region and nothing else.
std::vector<HWND> nativeChildren(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

QString text(const std::wstring &text)
{
    return QString::fromStdWString(text);
}

// The main window as far as the live region sees it: a top-level window
// with the announcer in it, attached as the program attaches its own. Qt
// makes its native window anew after destroy(), as it does when the
// window's kind changes.
class MainWindow : public QWidget
{
public:
    MainWindow()
    {
        setWindowTitle(QStringLiteral("Tamsel2"));
        resize(300, 200);
        auto *statusBar = new QWidget(this);
        (new QVBoxLayout(this))->addWidget(statusBar);
        announcer = new Announcer(statusBar);
        attachScreenReader(this, announcer);
    }

    using QWidget::destroy;

    HWND handle() const { return reinterpret_cast<HWND>(internalWinId()); }

    Announcer *announcer;
};

} // namespace

class LiveRegionTest : public QObject
{
    Q_OBJECT

    HWINEVENTHOOK hook = nullptr;

    // The region of a shown window: its one native child.
    static HWND regionOf(const MainWindow &window)
    {
        const std::vector<HWND> children = nativeChildren(window.handle());
        return children.size() == 1 ? children.front() : nullptr;
    }

    // Announces the sentences one by one, each spoken before the next, and
    // returns what a screen reader heard meanwhile; anything but the
    // region's client object itself is marked.
    static QStringList announce(MainWindow &window, const QStringList &sentences, HWND region)
    {
        heard().clear();
        QStringList names;
        for (const QString &sentence : sentences) {
            const std::size_t before = heard().size();
            window.announcer->announce(sentence);
            // One that is not raised is missing from what comes back.
            static_cast<void>(QTest::qWaitFor([before] { return heard().size() > before; }));
        }
        QCoreApplication::processEvents();
        for (const Heard &event : heard()) {
            const bool fromRegion = event.report.window == region && event.clientObject;
            names << (fromRegion ? QString() : QStringLiteral("(not the region) ")) +
                         text(event.report.name);
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("windows"),
                 "needs Qt's Windows platform (QT_QPA_PLATFORM=windows)");
        // Out of context, as a screen reader listens: the events come
        // through this thread's message loop.
        hook =
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            onLiveRegion, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        QVERIFY(hook != nullptr);
    }

    void cleanupTestCase() { UnhookWinEvent(hook); }

    void theRegionShowsNothingAndTakesNothing()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const HWND region = regionOf(window);
        QVERIFY(region != nullptr);
        QCOMPARE(GetParent(region), window.handle());
        wchar_t windowClass[32] = {};
        GetClassNameW(region, windowClass, 32);
        QCOMPARE(QString::fromWCharArray(windowClass).toLower(), QStringLiteral("static"));
        // Of no size, so there is nothing to see and no point to click on.
        RECT rect{};
        QVERIFY(GetWindowRect(region, &rect));
        QVERIFY(IsRectEmpty(&rect));
        // A child that is not a tab stop, and no control: Qt keeps the
        // keyboard focus on its own top-level window.
        const LONG_PTR style = GetWindowLongPtrW(region, GWL_STYLE);
        QVERIFY((style & WS_CHILD) != 0);
        QVERIFY((style & WS_TABSTOP) == 0);
        QVERIFY((GetWindowLongPtrW(region, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY) != 0);
        // Still of no size once the window has grown.
        window.resize(600, 400);
        QCoreApplication::processEvents();
        QVERIFY(GetWindowRect(region, &rect));
        QVERIFY(IsRectEmpty(&rect));
    }

    void everySentenceIsRaisedWithItsText()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const HWND region = regionOf(window);
        QVERIFY(region != nullptr);
        // The program's sentences, with the characters beyond Latin-1 and a
        // sentence said twice in a row, which must be raised twice.
        const QStringList sentences{
            QStringLiteral("Aufgabe: x + 1234 = 5678"),
            QStringLiteral("zu angehängt"),
            QStringLiteral("falsch. Unter „Hilfe“ stehen die richtigen Antworten."),
            QStringLiteral("Antwort gelöscht, Bausteine neu gemischt."),
            QStringLiteral("Antwort gelöscht, Bausteine neu gemischt."),
            QStringLiteral("OK. Wert: 4444"),
        };
        QCOMPARE(announce(window, sentences, region), sentences);
    }

    void nothingIsRaisedBeforeTheWindowHasItsNativeWindow()
    {
        MainWindow window;
        heard().clear();
        window.announcer->announce(QStringLiteral("Keine Rechenart gewählt."));
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QVERIFY(heard().empty());
        QCOMPARE(window.internalWinId(), WId(0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(announce(window, {QStringLiteral("Aufgabe: x + 1 = 2")}, regionOf(window)),
                 QStringList{QStringLiteral("Aufgabe: x + 1 = 2")});
    }

    void aNewNativeWindowGetsANewRegion()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(regionOf(window) != nullptr);

        window.hide();
        window.destroy();
        QCOMPARE(window.internalWinId(), WId(0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One region again, in the new native window, and the sentences
        // come from it.
        const HWND region = regionOf(window);
        QVERIFY(region != nullptr);
        QCOMPARE(GetParent(region), window.handle());
        QCOMPARE(announce(window, {QStringLiteral("OK. Wert: 7")}, region),
                 QStringList{QStringLiteral("OK. Wert: 7")});
    }

    void theRegionGoesWithTheWindow()
    {
        HWND main = nullptr;
        HWND region = nullptr;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            main = window.handle();
            region = regionOf(window);
            QVERIFY(region != nullptr);
        }
        QVERIFY(!IsWindow(region));
        QVERIFY(!IsWindow(main));
    }
};

QTEST_MAIN(LiveRegionTest)
#include "liveregion_test.moc"

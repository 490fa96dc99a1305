// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the live region through which Windows screen readers hear the
// announcer (ui/screenreader_windows.cpp) costs, measured from inside around
// the region's own code: at start-up, when the main window gets its native
// window and the region is made, its live setting asked for and the
// accessibility library loaded for that; and then for each sentence. The
// region reacts to the window's id change through an event filter and to a
// sentence through the announcer's signal; a stopwatch filter installed
// after it runs before it, one installed before it runs after it, and the
// same holds for the signal's slots in the order of their connections.
// Prints one line: the start-up cost and the median per sentence, in
// microseconds. bench/windows.sh runs it in fresh processes under Wine.
#include "announcer.h"
#include "figures.h"
#include "screenreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer sinceStart;

class Stopwatch : public QObject
{
public:
    Stopwatch(QWidget *window, qint64 &at) : QObject(window), at(at)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange &&
            static_cast<QWidget *>(watched)->internalWinId()) {
            at = sinceStart.nsecsElapsed();
        }
        return false;
    }

private:
    qint64 &at;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    sinceStart.start();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tamsel2"));
    window.resize(665, 520);
    auto *announcer = new Announcer(&window);

    qint64 made = 0;
    qint64 making = 0;
    qint64 spoken = 0;
    qint64 speaking = 0;
    new Stopwatch(&window, made);
    QObject::connect(announcer, &Announcer::spoken, &window,
                     [&speaking] { speaking = sinceStart.nsecsElapsed(); });
    attachScreenReader(&window, announcer);
    new Stopwatch(&window, making);
    QObject::connect(announcer, &Announcer::spoken, &window,
                     [&spoken] { spoken = sinceStart.nsecsElapsed(); });

    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the window was never shown\n", stderr);
        return 1;
    }
    std::vector<double> sentences;
    for (int i = 0; i < 50; ++i) {
        announcer->announce(i % 2 == 0 ? QStringLiteral("Aufgabe: x + 1234 = 5678")
                                       : QStringLiteral("OK. Wert: 4444"));
        QCoreApplication::processEvents();
        sentences.push_back(static_cast<double>(spoken - speaking) / 1000);
    }
    std::printf("%s %s\n", figures::fixed(static_cast<double>(made - making) / 1000, 0).c_str(),
                figures::fixed(figures::median(sentences), 0).c_str());
    std::fflush(stdout);
    return 0;
}

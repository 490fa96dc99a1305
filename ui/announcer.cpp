// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QLabel>

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // The notification itself has no name: a screen reader would leave out
    // a label whose text the name already holds, and say the name as well.
    text = new QLabel(this);
    text->setObjectName(QStringLiteral("AnnouncerText"));
    text->setTextFormat(Qt::PlainText);
    hide();
}

void Announcer::announce(const QString &message)
{
    last = message;
    QMetaObject::invokeMethod(
        this, [this, message] { speak(message); }, Qt::QueuedConnection);
}

void Announcer::speak(const QString &message)
{
    text->setText(message);
    // Appearing is what makes a screen reader speak a notification. It is
    // hidden again at once, so the message is never left behind as content.
    // From Qt 6.8 on, QAccessibleAnnouncementEvent says a sentence without
    // this showing and hiding; Qt 6.4 has no such event.
    show();
    hide();
    emit spoken(message);
}

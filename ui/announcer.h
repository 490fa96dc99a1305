// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

// Speaks a short message through the screen reader, and shows it on a
// braille display, without moving the focus and without anything a sighted
// pupil could see. It is a widget of no size that presents itself as a
// notification, with the message as the one label inside it: each message
// shows it anew, and a screen reader reads a notification's labels aloud
// when it appears, shows them in braille and keeps them in its list of
// past notifications.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // The parent is the window's status bar: a screen reader takes the
    // labels of a notification there even though it is hidden again by the
    // time the screen reader asks for them.
    explicit Announcer(QWidget *parent);

    // The message is spoken once the current event is handled, after the
    // screen reader has presented any change of focus that the command made;
    // otherwise that presentation would cut the message short.
    void announce(const QString &message);

    // The message last given, whether or not it has been spoken yet.
    QString lastMessage() const { return last; }

signals:
    // At the moment the message is spoken, after the command's change of
    // focus: a platform whose screen readers do not hear the notification
    // hands the message on from here (see screenreader.h). Every message
    // comes once, a repeated one again.
    void spoken(const QString &message);

private:
    void speak(const QString &message);

    QString last;
    QLabel *text;
};

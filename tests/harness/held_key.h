// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A key held down, as a window system delivers it: queued through Qt's platform interface (its headers
// come with qt6-base-private-dev; a test that includes this one is built with them), each event to the
// window that has the keyboard when it comes, with the window system's time stamp. The press, then the
// repeats, each a release and a press at one instant: marked as repeats, as Wayland and an X server
// with detectable repeat send them, or unmarked, as an X server sends them when nobody asked it to
// mark them; then the release.

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace morvellan::testing {

enum class Repeats { Marked, Unmarked };

class HeldKey {
public:
    // the window that has the keyboard when nothing has it (a dialog closed, the next not yet active)
    HeldKey(Qt::Key key, Repeats repeats, QWindow* fallback)
        : key_(key)
        , repeats_(repeats)
        , fallback_(fallback)
    {
    }

    // Pressed: queued, taken from the queue when the program's event loop takes what came.
    void press()
    {
        clock() += 100;
        queue(key_, QEvent::KeyPress, false);
    }

    // Repeats as the X server's default rate sends them, 25 a second: each pair taken from the queue
    // before the next comes.
    void repeat(int times)
    {
        for (int i = 0; i < times; ++i) {
            clock() += 40;
            const bool marked = repeats_ == Repeats::Marked;
            queue(key_, QEvent::KeyRelease, marked);
            queue(key_, QEvent::KeyPress, marked);
            QWindowSystemInterface::flushWindowSystemEvents();
        }
    }

    // Let go, at last.
    void release()
    {
        clock() += 40;
        queue(key_, QEvent::KeyRelease, false);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    // A key pressed and let go afresh afterwards, as the user answers what the held key left open.
    void tap(Qt::Key key)
    {
        clock() += 200;
        queue(key, QEvent::KeyPress, false);
        clock() += 80;
        queue(key, QEvent::KeyRelease, false);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private:
    static ulong& clock()
    {
        static ulong milliseconds = 1000000; // the window system's clock, on from whatever it said last
        return milliseconds;
    }

    static QString textOf(Qt::Key key)
    {
        switch (key) {
        case Qt::Key_Return:
            return QStringLiteral("\r");
        case Qt::Key_Space:
            return QStringLiteral(" ");
        case Qt::Key_Escape:
            return QString(QChar(0x1b));
        default:
            return QString();
        }
    }

    void queue(Qt::Key key, QEvent::Type type, bool marked)
    {
        QWindow* window = QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow() : fallback_.data();
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, clock(), type, key, Qt::NoModifier, textOf(key), marked);
    }

    Qt::Key key_;
    Repeats repeats_;
    QPointer<QWindow> fallback_;
};

} // namespace morvellan::testing

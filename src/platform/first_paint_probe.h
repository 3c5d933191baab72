// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// For the start-up measurement (bench/record): with MORVELLAN_QUIT_AFTER_FIRST_PAINT set, a program
// says on stderr when its window's first paint has finished ("first paint at" and the real-time
// clock in nanoseconds) and quits. The tool and the minimal window it is measured against share it,
// so that both are measured alike.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace morvellan {

// With MORVELLAN_QUIT_AFTER_FIRST_PAINT set, a program also says when it reaches each step of its start
// ("mark" and the step's name and the real-time clock in nanoseconds), for bench/profile_startup.
inline void StartupMark(const char* step)
{
    static const bool wanted = qEnvironmentVariableIsSet("MORVELLAN_QUIT_AFTER_FIRST_PAINT");
    if (wanted) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "mark %s %lld\n", step, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    }
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget& window)
    {
        if (qEnvironmentVariableIsSet("MORVELLAN_QUIT_AFTER_FIRST_PAINT")) {
            window.installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { // once this paint is done
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::fprintf(stderr, "first paint at %lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace morvellan

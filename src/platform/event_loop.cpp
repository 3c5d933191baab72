// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Waiting on the window thread: a pause, and the dispatch of every pending event.

#include "platform.h"

#include <QCoreApplication>
#include <QThread>

namespace morvellan {

void Platform::pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Platform::dispatchPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "platform.h"

#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

// The project's version (project() in the top CMakeLists.txt), the one the package and the metadata carry.
#ifndef MORVELLAN_VERSION
#error "MORVELLAN_VERSION is defined by the build"
#endif

namespace morvellan {

namespace {

// What Qt sees of the command line; it must outlive the application object.
int gArgumentCount = 1;
char* gArguments[] = {nullptr, nullptr};

char** ProgramNameOnly(char** argv)
{
    static char fallback[] = "morvellan";
    gArguments[0] = argv != nullptr && argv[0] != nullptr ? argv[0] : fallback;
    return gArguments;
}

// Qt 6.4's Wayland platform reads the compositor's socket in two threads: one for the window's events,
// which the main thread prepares each read for (on every wake of its event loop) and then hands over,
// and one for frame callbacks. libwayland lets a read finish only once every thread that prepared one
// has read or given up. When the application ends, Qt stops the events thread first; if the main
// thread prepared a read that the thread had not yet taken up when told to stop, the thread leaves
// without giving it up. The next message from the compositor (the answer to the sync Qt sends as the
// window goes) then holds the frame thread in wl_display_read_events for good, and Qt waits for that
// thread forever: the window is gone, the program runs on (sway shows it in about one close in ten).
// A round trip of our own before Qt tears down cannot finish until every prepared read has been
// taken up, the events thread's too; after it nothing prepares another, so both threads stop cleanly.
void LetWaylandReadsFinish()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        static_cast<wl_display*>(native != nullptr ? native->nativeResourceForIntegration("wl_display") : nullptr);
    if (display == nullptr) {
        return;
    }
    // a queue of its own: Qt's events stay queued for Qt, and are dropped with the connection
    wl_event_queue* queue = wl_display_create_queue(display);
    wl_display_roundtrip_queue(display, queue); // -1 on a broken connection, which has no reads left
    wl_event_queue_destroy(queue);
}

} // namespace

Application::Application(int&, char** argv)
    : QApplication(gArgumentCount, ProgramNameOnly(argv))
{
    // No display name: Qt would append it to every window title ("Warning — Morvellan").
    setApplicationName(QStringLiteral("morvellan"));
    setApplicationVersion(QStringLiteral(MORVELLAN_VERSION));
    setDesktopFileName(QStringLiteral("io.github.morvellan.Morvellan"));
}

Application::~Application()
{
    // the window and everything of the program's are gone already; Qt's teardown comes next
    LetWaylandReadsFinish();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ReportFailure(failure);
        return true; // the event, a key for example, is dropped
    }
}

void Application::ReportFailure(const std::exception& failure)
{
    static Platform fallback;
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    Platform* platform = app != nullptr && app->platform() != nullptr ? app->platform() : &fallback;
    platform->showError(QString::fromUtf8(failure.what()));
}

} // namespace morvellan

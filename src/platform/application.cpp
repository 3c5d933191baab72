// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "platform.h"

#include <cstdio>
#include <cstdlib>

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

} // namespace

Application::Application(int&, char** argv)
    : QApplication(gArgumentCount, ProgramNameOnly(argv))
{
    // No display name: Qt would append it to every window title ("Warning — Morvellan").
    setApplicationName(QStringLiteral("morvellan"));
    setApplicationVersion(QStringLiteral(MORVELLAN_VERSION));
    setDesktopFileName(QStringLiteral("io.github.morvellan.Morvellan"));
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

int EndOfProgram(int status)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

void Application::ReportFailure(const std::exception& failure)
{
    static Platform fallback;
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    Platform* platform = app != nullptr && app->platform() != nullptr ? app->platform() : &fallback;
    platform->showError(QString::fromUtf8(failure.what()));
}

} // namespace morvellan

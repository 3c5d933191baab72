// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Morvellan: how much a video disc project takes and whether it fits on the chosen discs.

#include "platform/application.h"
#include "platform/first_paint_probe.h"
#include "platform/platform.h"
#include "window/frame/top_level_window.h"

int main(int argc, char** argv)
{
    morvellan::StartupMark("main");
    morvellan::Application app(argc, argv);
    morvellan::Platform platform;
    app.setPlatform(&platform);
    morvellan::StartupMark("application");

    int status = 0;
    {
        const morvellan::TopLevelWindow top = morvellan::MakeTopLevelWindow(platform);
        QWidget* shown = top.window.get();
        morvellan::FirstPaintProbe probe(*shown);
        morvellan::StartupMark("window");
        shown->show();
        morvellan::StartupMark("shown");
        status = app.exec();
    }
    return morvellan::EndOfProgram(status);
}

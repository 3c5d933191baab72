// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Morvellan: how much a video disc project takes and whether it fits on the chosen discs.

#include "platform/application.h"
#include "platform/first_paint_probe.h"
#include "platform/platform.h"
#include "window/calc_f.h"
#include "window/client_side_frame.h"

#include <memory>

int main(int argc, char** argv)
{
    morvellan::StartupMark("main");
    morvellan::Application app(argc, argv);
    morvellan::Platform platform;
    app.setPlatform(&platform);
    morvellan::StartupMark("application");

    morvellan::TCalculator Calculator(platform);
    // Where windows draw their own title bar (Wayland), the window draws one without a maximise button.
    std::unique_ptr<morvellan::ClientSideFrame> frame;
    QWidget* shown = &Calculator;
    if (morvellan::ClientSideFrame::Wanted()) {
        frame = std::make_unique<morvellan::ClientSideFrame>(Calculator);
        shown = frame.get();
    }
    morvellan::FirstPaintProbe probe(*shown);
    morvellan::StartupMark("window");
    shown->show();
    morvellan::StartupMark("shown");
    return app.exec();
}

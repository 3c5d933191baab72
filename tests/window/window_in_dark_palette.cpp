// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tool's window as a dark desktop shows it: the application gets the dark palette a desktop
// theme would hand it, before the window is made. For screenshots:
//   scripts/screenshot BUILD/tests/window_in_dark_palette docs/screenshot-dark.png

#include "dark_palette.h"
#include "platform/application.h"
#include "platform/platform.h"
#include "window/form/calc_f.h"

int main(int argc, char** argv)
{
    qputenv("RESOURCE_NAME", "morvellan"); // the X11 class name of the tool's own window, which screenshots look for
    morvellan::Application app(argc, argv);
    QApplication::setPalette(morvellan::testing::DarkDesktopPalette());
    morvellan::Platform platform;
    app.setPlatform(&platform);

    morvellan::TCalculator Calculator(platform);
    Calculator.show();
    return app.exec();
}

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for start-up: the smallest Qt Widgets window, a label in a fixed-size window.

#include "platform/first_paint_probe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    morvellan::StartupMark("main");
    QApplication app(argc, argv);
    morvellan::StartupMark("application");
    QLabel window(QStringLiteral("Morvellan"));
    window.setFixedSize(481, 354);
    morvellan::FirstPaintProbe probe(window);
    morvellan::StartupMark("window");
    window.show();
    morvellan::StartupMark("shown");
    return app.exec();
}

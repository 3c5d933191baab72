// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A dark desktop palette, as a dark desktop theme hands it to Qt (the colours of KDE's Breeze Dark):
// light text on dark grey windows, boxes and buttons.

#include <QColor>
#include <QPalette>

namespace morvellan::testing {

inline QPalette DarkDesktopPalette()
{
    const QColor text(239, 240, 241);
    const QColor window(49, 54, 59);
    const QColor base(35, 38, 41);
    QPalette palette(/*windowText*/ text, /*button*/ window, /*light*/ QColor(71, 79, 87), /*dark*/ QColor(28, 31, 34),
                     /*mid*/ QColor(42, 46, 50), /*text*/ text, /*brightText*/ QColor(255, 255, 255), /*base*/ base,
                     /*window*/ window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Midlight, QColor(61, 67, 73));
    palette.setColor(QPalette::Shadow, QColor(18, 20, 22));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
    palette.setColor(QPalette::Link, QColor(41, 128, 185));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(101, 106, 111));
    }
    return palette;
}

// A high-contrast dark desktop: white text on black windows, boxes and buttons.
inline QPalette BlackDesktopPalette()
{
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    QPalette palette(/*windowText*/ white, /*button*/ black, /*light*/ QColor(64, 64, 64), /*dark*/ black,
                     /*mid*/ QColor(32, 32, 32), /*text*/ white, /*brightText*/ white, /*base*/ black,
                     /*window*/ black);
    palette.setColor(QPalette::ButtonText, white);
    palette.setColor(QPalette::Highlight, QColor(255, 255, 0));
    palette.setColor(QPalette::HighlightedText, black);
    palette.setColor(QPalette::ToolTipBase, black);
    palette.setColor(QPalette::ToolTipText, white);
    return palette;
}

} // namespace morvellan::testing

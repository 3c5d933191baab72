// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QWidget;

namespace morvellan {

// Text stays readable on any desktop palette. On a light palette every colour is painted exactly as
// the window specifies it. On a dark one (light text on a dark window) a fixed colour that would sit
// below the WCAG AA contrast of 4.5 against what is behind it is replaced by the nearest variant of the same
// hue, lighter or darker, that reaches it: light teal and navy captions on dark grey, a darker red on
// the silver result box.

// What to paint for wanted on background: wanted on a light desktop palette, else its readable variant.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// Gives a control a fixed text colour, painted in its readable variant against the control's own
// background. The control remembers the colour it was given, so that a new background finds it again.
void SetReadableTextColour(QWidget* control, const QColor& wanted);

// Gives a box a background colour, and its text the readable variant of its colour on it.
void SetBoxBackground(QWidget* box, const QColor& colour);

// Paints the text of the window and every control in it readable against its background (its fixed
// colour, or the desktop's): as the window is made and after the desktop palette changed, from dark to
// light too; on a light desktop palette a control keeps its colours, or gets back its own.
void RepaintAllText(QWidget* window);

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace morvellan {

// Text stays readable on any desktop palette. On a light palette every colour is painted exactly as
// the window specifies it. On a dark one (light text on a dark window) a fixed colour that would sit
// below kReadableContrast against what is behind it is replaced by the nearest variant of the same
// hue, lighter or darker, that reaches it: light teal and navy captions on dark grey, a darker red on
// the silver result box.

constexpr double kReadableContrast = 4.5; // the WCAG AA figure for normal text

// The relative luminance of a colour (0 black ... 1 white) and the contrast ratio of two (1 ... 21).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& first, const QColor& second);

// A palette whose window text is lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// The colour of the same hue and saturation nearest in lightness to wanted that reaches the readable
// contrast against background; wanted itself when it already does.
QColor ReadableVariant(const QColor& wanted, const QColor& background);

// What to paint for wanted on background: wanted on a light desktop palette, else its readable variant.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// Gives a control a fixed text colour, painted in its readable variant against the control's own
// background. The control remembers the colour it was given, so that a new background finds it again.
void SetReadableTextColour(QWidget* control, const QColor& wanted);

// Gives a box a background colour, and its text the readable variant of its colour on it.
void SetBoxBackground(QWidget* box, const QColor& colour);

// Paints the control's text (its fixed colour, or the desktop's) readable against its present
// background; call it after changing the background. On a light desktop palette a control keeps its
// colours, or gets back the ones it had before the desktop was dark.
void KeepTextReadable(QWidget* control);

// KeepTextReadable for the window and every control in it: as the window is made and after the desktop
// palette changed, from dark to light too.
void RepaintAllText(QWidget* window);

} // namespace morvellan

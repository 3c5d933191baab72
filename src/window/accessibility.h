// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace morvellan {

class TCalculator;

// What assistive technology (a screen reader through AT-SPI, for example) learns of the window:
// - every control a user reaches has a Slovak name of its own, taken from its label; the film's
//   tracks and the menus' are told apart ("Audio 1 (kbit/s)", "Menu 1 audio (kbit/s)");
// - the combo boxes say their name, not their text, and their text is their value;
// - the pie is a progress indicator whose value is the project's real fill percentage, past 100 when
//   it does not fit, and whose description says whether it fits;
// - a recompute that changes the result, the percentage or the pie is announced;
// - the buttons are tab stops while assistive technology is active, and only then;
// - on a dark desktop palette every text is painted in a readable variant of its colour.
// Cheap at start-up: names and one interface factory; the interfaces themselves are made only when
// assistive technology asks for them.
void MakeAccessible(TCalculator& window);

// Makes the combo boxes and the pie known to Qt's accessibility. Qt makes a control's interface
// while the control is being built, so this comes before the first control is created.
void InstallAccessibleInterfaces();

// Has a screen reader say MESSAGE once, politely, without moving the focus. Nothing when no assistive
// technology listens.
void AnnounceToScreenReader(TCalculator& window, const QString& message);

} // namespace morvellan

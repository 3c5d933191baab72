// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which controls the keyboard reaches, and in what order: the Tab order of the window, and the buttons,
// which are tab stops only while a screen reader runs, or never. The one place a button's focus
// policy is set. (What a box does when the focus comes or goes is in window/widgets/keyboard_focus.h.)

#include <QList>

class QAbstractButton;
class QWidget;

namespace morvellan {

class ScreenReaderWatch;

// Tab and Shift+Tab go through STOPS in this order, wrapping around. Set while every stop, the buttons
// included, takes Tab: Qt leaves a control that takes no focus out of the order it is given.
void SetTabOrder(const QList<QWidget*>& stops);

// While a screen reader runs the buttons are tab stops too, so that its user reaches them, hears their
// names and presses them with the space bar; for everyone else they never take the focus, and Tab and
// Enter walk the boxes alone, whatever the desktop's accessibility switch. Followed, for as long as
// READER lives, when a screen reader starts or stops while the tool runs.
void ReachButtonsOnlyWithAScreenReader(ScreenReaderWatch& reader, const QList<QAbstractButton*>& buttons);

// Buttons that the keyboard never reaches, with or without a screen reader: the title strip's, whose
// jobs the window menu's keys and the desktop's do (Alt+Space, Alt+F4).
void NeverReachedByKeyboard(const QList<QAbstractButton*>& buttons);

} // namespace morvellan

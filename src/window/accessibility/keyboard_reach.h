// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which controls the keyboard reaches, and in what order: the Tab order of the window, and the buttons,
// which are tab stops only while assistive technology is active, or never. The one place a button's focus
// policy is set. (What a box does when the focus comes or goes is in window/widgets/keyboard_focus.h.)

#include <QList>

class QAbstractButton;
class QObject;
class QWidget;

namespace morvellan {

// Tab and Shift+Tab go through STOPS in this order, wrapping around. Set while every stop, the buttons
// included, takes Tab: Qt leaves a control that takes no focus out of the order it is given.
void SetTabOrder(const QList<QWidget*>& stops);

// While assistive technology is active the buttons are tab stops too, so that a screen reader's user
// reaches them, hears their names and presses them with the space bar; for everyone else they never
// take the focus, and the tab order stays the boxes' alone. Followed, for as long as OWNER lives, when
// a screen reader starts or stops while the tool runs.
void ReachButtonsOnlyWithAssistiveTechnology(QObject& owner, const QList<QAbstractButton*>& buttons);

// Buttons that the keyboard never reaches, with or without assistive technology: the title strip's, whose
// jobs the window menu's keys and the desktop's do (Alt+Space, Alt+F4).
void NeverReachedByKeyboard(const QList<QAbstractButton*>& buttons);

} // namespace morvellan

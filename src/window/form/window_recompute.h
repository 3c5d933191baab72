// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's part of the recompute: its controls bound to the slots the Qt-free cycle reads and
// writes, the cycle's colours as Qt colours, and the services the cycle asks of the window.

#include "cycle/field_state.h"

#include <QColor>
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace morvellan {

class CompletingComboBox;
class DiscCountSpinBox;
class KeyedLineEdit;
class PieGauge;
class Platform;
class SpeedButton;

// The controls a recompute reads and writes.
struct RecomputedControls {
    QWidget* window = nullptr; // its locale gives the decimal separator; the pauses wait only while it shows
    QList<CompletingComboBox*> parameters; // ComboBox1 ... ComboBox11, in the order of Parameter
    KeyedLineEdit* bonus = nullptr;
    CompletingComboBox* medium = nullptr;
    DiscCountSpinBox* discs = nullptr;
    KeyedLineEdit* result = nullptr;
    PieGauge* gauge = nullptr;
    QLabel* percentage = nullptr;
    SpeedButton* fit = nullptr; // its tag keeps a pending fit request
    SpeedButton* copyBits = nullptr;
    SpeedButton* copyKilobits = nullptr;
    QString* fillFigure = nullptr; // the fill percentage as the last recompute wrote it, without its "%"
};

// What a colour of the cycle is on this desktop.
QColor ColourOf(Colour colour);

// The character the desktop writes between the whole and the fractional part, "." where it is not one
// ASCII character.
char DecimalSeparatorOf(const QWidget& window);

// One full recompute of the window's controls, and the video box's limit colour alone.
void Recompute(const RecomputedControls& controls, Platform& platform);
void MarkVideoLimit(const RecomputedControls& controls, Platform& platform);

// The video box in a colour of the cycle, before a fit.
void SetVideoBackground(const RecomputedControls& controls, Colour colour);

} // namespace morvellan

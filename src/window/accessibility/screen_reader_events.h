// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader hears of the window without asking: announcements of results, the pie's value
// once a recompute has settled it, and one reading, not three, of a box the focus moves to.

#include <QString>

class QWidget;

namespace morvellan {

class PieGauge;
class ScreenReaderWatch;

// Has a screen reader say MESSAGE once, politely, without moving the focus. Nothing when no assistive
// technology listens.
void AnnounceToScreenReader(QWidget& window, const QString& message);

// A recompute steps the pie through every percentage on its way; the reader hears the one it ends at,
// once the cycle is over.
void AnnounceGaugeValue(PieGauge* gauge);

// While a screen reader runs, the selection changes of a focus move are kept from it, for as long as
// READER lives.
void KeepFocusMovesQuiet(ScreenReaderWatch& reader);

} // namespace morvellan

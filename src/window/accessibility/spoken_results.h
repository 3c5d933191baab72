// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader says after a recompute, a fit or a copy, in Slovak words: the figures as the
// window shows them, the units spelt out.

#include <QString>

namespace morvellan {

// The total, the fill and whether the project fits; nothing when the recompute ended without a total
// (its text is then no whole number).
QString ResultMessage(const QString& total, const QString& fillFigure, bool overCapacity);

// After a fit: the fitted video bitrate and the result, or that nothing fits when there is no result.
QString FitMessage(const QString& videoBitrate, const QString& result);

QString CopiedBitsMessage(const QString& bitsPerSecond);
QString CopiedKilobitsMessage(const QString& kilobitsPerSecond);

} // namespace morvellan

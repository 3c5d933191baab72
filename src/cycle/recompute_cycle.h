// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The recompute cycle: reads every field, asks the size arithmetic for the figures and writes the
// result box, the pie gauge, the percentage and the tooltips back. It runs against any FieldState.

#include "field_state.h"

#include <cstdint>
#include <string>

namespace morvellan {

// One full cycle. Its own failures end in the input warning; it never throws a Failure.
void SpeedButton1Click(FieldState& fields, CycleServices& services);

// The video box's limit colour: red above 9,000,000 bit/s, and red too when its text is not a number,
// so the user sees at once that the video box needs mending; the window colour otherwise.
void ComboBox3Change(FieldState& fields, char decimalSeparator);

// The bitrate text in kbit/s, as the tooltips and the copy button write it; a Failure when it is no number.
std::string KbitText(const std::string& bitrateText, char separator);

// The pie's shown percentage: trunc(progress * 100 / maximum), 0 for a maximum of 0.
int GaugePercent(std::int64_t progress, std::int64_t maximum);

// Fills the pie from empty up to total the way a progress loop 0, 1, ..., total would look on screen,
// but with one assignment per percentage point instead of one per megabyte.
template <typename SetProgress> void StepGauge(std::int32_t total, std::int32_t maximum, SetProgress&& setProgress)
{
    if (total < 0) {
        return;
    }
    setProgress(0);
    if (maximum > 0) {
        const std::int64_t last = total < maximum ? total : maximum; // the gauge clamps to its maximum
        const int lastPercent = GaugePercent(last, maximum);
        for (std::int64_t p = 1; p <= lastPercent; ++p) {
            setProgress(static_cast<std::int32_t>((p * maximum + 99) / 100)); // first progress that shows p
        }
    }
    if (total > 0) {
        setProgress(total);
    }
}

inline constexpr const char* kInputWarning = "Vkladaj len celé císla !!!";

} // namespace morvellan

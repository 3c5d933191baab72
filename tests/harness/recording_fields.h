// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A FieldState and CycleServices that keep what the cycle writes, for testing the cycle without a window.

#include "cycle/field_state.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace morvellan::testing {

// Keeps every value the cycle can read or write in plain public members, so a test sets the
// inputs, runs the cycle and compares what is left. The gauge setters share a maximum and a
// progress, and log a percentage only when a new progress changes the whole figure. The services
// beside it neither wait nor show anything: pauses and warnings become lists, and a dispatch can
// run one function that the test queued, at that point inside the cycle.
struct RecordingFields : FieldState {
    std::array<std::string, 11> parameters{"90", "224", "6000000", "0", "0", "0", "0", "0", "0", "0", "0"};
    std::string bonus = "0";
    std::string medium = "4460";
    std::int32_t discs = 1;
    std::string result = "0000";
    Colour resultBackground = Colour::Silver;
    Colour resultTextColour = Colour::Red;
    Colour videoBackground = Colour::Window;
    std::int32_t gaugeMaximum = 100;
    std::int32_t gaugeProgress = 0;
    Colour gaugeFore = Colour::Black;
    std::vector<int> shownPercentages; // every repaint of the pie, as the gauge would do it
    std::string percentage = "0%";
    std::int32_t fill = 0;
    std::map<Tooltip, std::string> tooltips;
    int fitTag = 0;

    // Hands out a reference, so a test can write a box as well as read it. The index is not
    // checked: the enumerator must lie within the 11 entries, 0 to 10.
    std::string& text(Parameter box) { return parameters[static_cast<std::size_t>(box)]; }

    std::string parameterText(Parameter box) const override { return parameters[static_cast<std::size_t>(box)]; }
    void setVideoText(const std::string& t) override { text(Parameter::ComboBox3) = t; }
    void setVideoBackground(Colour c) override { videoBackground = c; }
    std::string bonusText() const override { return bonus; }
    void setBonusText(const std::string& t) override { bonus = t; }
    std::string mediumText() const override { return medium; }
    std::int32_t discCount() const override { return discs; }
    std::string resultText() const override { return result; }
    void setResultText(const std::string& t) override { result = t; }
    void setResultColours(Colour background, Colour textColour) override
    {
        resultBackground = background;
        resultTextColour = textColour;
    }
    // A lower maximum pulls the progress down with it, but nothing is logged here: raising 100 to
    // 200 at progress 50 turns 50% into 25% without an entry.
    void setGaugeMaximum(std::int32_t maximum) override
    {
        gaugeMaximum = maximum;
        gaugeProgress = std::min(gaugeProgress, maximum);
    }
    void setGaugeForeColour(Colour c) override { gaugeFore = c; }
    void setGaugeProgress(std::int32_t progress) override
    {
        const int before = shownPercent();
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds are crossed.
        gaugeProgress = std::clamp(progress, 0, std::max(gaugeMaximum, 0));
        // The first call logs even an unchanged 0. Later ones log only a new whole percentage: at
        // maximum 300, going from 3 to 4 stays at 1% and adds nothing.
        if (shownPercent() != before || shownPercentages.empty()) {
            shownPercentages.push_back(shownPercent());
        }
    }
    int shownPercent() const
    {
        // Widened before multiplying, as 30000000 * 100 would overflow 32 bits. The division cuts,
        // so 2 of 3 shows 66, and a maximum of 0 or less shows 0.
        return gaugeMaximum <= 0 ? 0 : static_cast<int>(std::int64_t{gaugeProgress} * 100 / gaugeMaximum);
    }
    void setPercentage(const std::string& figure, std::int32_t wholeFill) override
    {
        percentage = figure + "%";
        fill = wholeFill;
    }
    void setTooltip(Tooltip which, const std::string& t) override { tooltips[which] = t; }
    int fitRequest() const override { return fitTag; }
    void setFitRequest(int tag) override { fitTag = tag; }
};

struct RecordingServices : CycleServices {
    int dispatches = 0;
    std::vector<int> pauses;
    std::vector<std::string> warnings;
    std::function<void()> onDispatch; // queued input that runs inside the cycle
    char separator = '.';

    void dispatchPendingEvents() override
    {
        ++dispatches;
        if (onDispatch) {
            // Taken out and cleared before it runs, so a function that dispatches again does not
            // start itself a second time, and one that queues a successor has it kept for the next
            // dispatch.
            auto queued = std::move(onDispatch);
            onDispatch = nullptr;
            queued();
        }
    }
    void pause(int milliseconds) override { pauses.push_back(milliseconds); }
    void showWarning(const std::string& text) override { warnings.push_back(text); }
    char decimalSeparator() const override { return separator; }
};

} // namespace morvellan::testing

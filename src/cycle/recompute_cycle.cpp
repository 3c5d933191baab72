// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recompute_cycle.h"

#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace morvellan {

namespace {

// Carries one recompute from the window's texts to its figures and keeps the limit colour of the
// video box. SpeedButton1Click wraps RunCycle, which parses the boxes into a SizeInputs, gets
// total and capacity from the size arithmetic, and lets a pending fit replace bitrate and total
// before they are shown. A Failure stops the cycle midway, so whatever was already written stays
// in the window while SpeedButton1Click warns and settles the colours. All lasting state sits in
// FieldState, including the tag that requests a fit.
constexpr int kPauseMs = 50;
constexpr const char* kCopyPrompt = " kopiruj do schranky";

// The fill as a whole number for a reader: the percentage is already truncated, and no project comes
// near a billion per cent of its discs.
std::int32_t WholeFill(const Extended& percent)
{
    const auto fill = static_cast<double>(percent);
    // The finite test comes first because clamp lets a NaN through, and casting that to an integer
    // is undefined. A negative fill reads as 0.
    return std::isfinite(fill) ? static_cast<std::int32_t>(std::clamp(fill, 0.0, 1e9)) : 0;
}

// Steps 1 to 12 of the cycle; a Failure anywhere ends them. False when a fit was asked for and nothing fits.
bool RunCycle(FieldState& fields, CycleServices& services)
{
    const char separator = services.decimalSeparator();
    // Both readers fetch the text anew on each call, so a value just written to a box is read back
    // from it.
    const auto parse = [&](Parameter box) { return ParseDouble(fields.parameterText(box), separator); };
    const auto bonus = [&] { return ParseInteger(fields.bonusText()); };

    fields.setResultText("?");
    fields.setResultColours(Colour::Red, Colour::White);
    services.dispatchPendingEvents(); // paints the busy marker; queued input runs here too

    // The boxes are read after the pending events have run, so an edit still waiting in the queue
    // counts in this cycle.
    SizeInputs in;
    in.L = parse(Parameter::ComboBox1);
    in.A1 = parse(Parameter::ComboBox2);
    in.V = parse(Parameter::ComboBox3);
    in.A2 = parse(Parameter::ComboBox4);
    in.A3 = parse(Parameter::ComboBox5);
    in.S1 = parse(Parameter::ComboBox6);
    in.MV1 = parse(Parameter::ComboBox7);
    in.MA1 = parse(Parameter::ComboBox8);
    in.S2 = parse(Parameter::ComboBox11);
    in.MV2 = parse(Parameter::ComboBox9);
    in.MA2 = parse(Parameter::ComboBox10);

    // ParseInteger rejects an empty text, so an empty bonus box is filled with "0" first.
    if (fields.bonusText().empty()) {
        fields.setBonusText("0");
    }
    in.B = bonus();
    SizeFigures figures;
    // Computed even when a fit is about to replace it, so a total beyond the 32-bit range ends the
    // cycle before the fit starts.
    figures.T = TotalMegabytes(in);

    in.M = ParseInteger(fields.mediumText());
    in.D = fields.discCount();
    figures.C = Capacity(in.M, in.D);

    if (fields.fitRequest() == kFitRequested) {
        // Cleared before the fit is tried, because the caller returns early when nothing fits and
        // would leave the request pending.
        fields.setFitRequest(0);
        fields.setVideoText("0");
        in.B = bonus();
        const auto fitted = FitVideoBitrate(in, figures.C);
        if (!fitted) {
            return false;
        }
        fields.setVideoText(FormatFigure(*fitted, separator));
        // Taken back from the box, so the new total belongs to the bitrate the user sees, at most
        // 15 significant digits of it.
        in.V = parse(Parameter::ComboBox3);
        in.B = bonus();
        figures.T = TotalMegabytes(in);
        fields.setVideoBackground(Colour::Window);
        services.pause(kPauseMs);
    }

    fields.setResultText(FormatFigure(figures.T, separator));
    // The copy tooltips hold the total only until the video texts replace them below; a Failure in
    // between, such as a negative capacity, leaves the total there.
    fields.setTooltip(Tooltip::SpeedButton4, fields.resultText() + kCopyPrompt);
    // Shifted as unsigned so that a large total wraps instead of overflowing: 700 MB gives 716800,
    // 4194304 MB gives 0.
    const auto totalKilobytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(figures.T) << 10);
    fields.setTooltip(Tooltip::SpeedButton5, FormatFigure(totalKilobytes, separator) + kCopyPrompt);

    if (figures.C < 0) {
        throw Failure("Value must be between 0 and 2147483647"); // the gauge refuses a negative maximum
    }
    fields.setGaugeMaximum(figures.C);
    fields.setGaugeForeColour(figures.T > figures.C ? Colour::Red : Colour::Black);
    StepGauge(figures.T, figures.C, [&](std::int32_t progress) { fields.setGaugeProgress(progress); });

    figures.P = FillPercent(figures.T, figures.C);
    fields.setPercentage(FormatFigure(figures.P, separator), WholeFill(figures.P));

    fields.setTooltip(Tooltip::ComboBox3,
                      KbitText(fields.parameterText(Parameter::ComboBox3), separator) + " (Kbit/s)");
    fields.setTooltip(Tooltip::ComboBox7,
                      KbitText(fields.parameterText(Parameter::ComboBox7), separator) + " (Kbit/s)");
    fields.setTooltip(Tooltip::ComboBox9,
                      KbitText(fields.parameterText(Parameter::ComboBox9), separator) + " (Kbit/s)");

    const std::string videoText = fields.parameterText(Parameter::ComboBox3);
    fields.setTooltip(Tooltip::SpeedButton4, "\"" + videoText + "\" bit/s =" + kCopyPrompt);
    fields.setTooltip(Tooltip::SpeedButton5, "\"" + KbitText(videoText, separator) + "\" Kbit/s =" + kCopyPrompt);

    services.pause(kPauseMs);
    return true;
}

} // namespace

std::string KbitText(const std::string& bitrateText, char separator)
{
    // The text is parsed at extended precision and the quotient truncated, so "9800000" becomes
    // "9570".
    return FormatFigure(KbitPerSecond(ParseDecimal(bitrateText, separator)), separator);
}

void SpeedButton1Click(FieldState& fields, CycleServices& services)
{
    try {
        if (!RunCycle(fields, services)) {
            return; // nothing fits: the busy marker and the video box's "0" stay, with no warning
        }
    } catch (const Failure&) {
        services.showWarning(kInputWarning);
    }
    // Reached after success and after a warning alike. A Failure before the fit block leaves the
    // tag set, and without this reset the next click would run a fit.
    fields.setFitRequest(0);
    fields.setResultColours(Colour::Silver, Colour::Red);
    // Writing the video text raises no change event and the fit sets the plain window colour, so
    // the limit has to be checked again here.
    ComboBox3Change(fields, services.decimalSeparator());
}

void ComboBox3Change(FieldState& fields, char decimalSeparator)
{
    bool over = true;
    try {
        over = OverVideoLimit(ParseDecimal(fields.parameterText(Parameter::ComboBox3), decimalSeparator));
    } catch (const Failure&) {
        over = true; // not a number: marked like an over-limit bitrate, without a dialog
    }
    fields.setVideoBackground(over ? Colour::Red : Colour::Window);
}

int GaugePercent(std::int64_t progress, std::int64_t maximum)
{
    // The product needs 64 bits, since 100 times a 32-bit progress can overflow. Of a maximum of
    // 4700, 46 shows 0 and 47 shows 1.
    return maximum == 0 ? 0 : static_cast<int>(progress * 100 / maximum);
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The named slots of the window that the recompute cycle reads and writes, and the few services it
// needs from the window. The window binds them to its controls; tests bind them to a recording object.

#include <cstdint>
#include <string>

namespace morvellan {

// The eleven parameter boxes, under the names of their controls.
enum class Parameter {
    ComboBox1, // film length, minutes
    ComboBox2, // audio 1, kbit/s
    ComboBox3, // video, bit/s
    ComboBox4, // audio 2
    ComboBox5, // audio 3
    ComboBox6, // menu 1 length, seconds
    ComboBox7, // menu 1 video
    ComboBox8, // menu 1 audio
    ComboBox9, // menu 2 video
    ComboBox10, // menu 2 audio
    ComboBox11, // menu 2 length
};

enum class Colour { Red, White, Black, Silver, Window, ButtonFace };

enum class Tooltip { ComboBox3, ComboBox7, ComboBox9, SpeedButton4, SpeedButton5 };

inline constexpr int kFitRequested = 123; // the fit button's tag while a fit is pending

class FieldState {
public:
    virtual ~FieldState() = default;

    virtual std::string parameterText(Parameter box) const = 0;
    virtual void setVideoText(const std::string& text) = 0; // raises no text-changed event
    virtual void setVideoBackground(Colour colour) = 0;
    virtual std::string bonusText() const = 0;
    virtual void setBonusText(const std::string& text) = 0;
    virtual std::string mediumText() const = 0;
    virtual std::int32_t discCount() const = 0;
    virtual std::string resultText() const = 0;
    virtual void setResultText(const std::string& text) = 0;
    virtual void setResultColours(Colour background, Colour text) = 0;
    virtual void setGaugeMaximum(std::int32_t maximum) = 0;
    virtual void setGaugeForeColour(Colour colour) = 0;
    virtual void setGaugeProgress(std::int32_t progress) = 0;
    // The fill percentage: its figure, shown with "%" after it, and the same as a whole number within
    // 0 ... 1,000,000,000 for a screen reader, which hears the real fill where the pie stops at full.
    virtual void setPercentage(const std::string& figure, std::int32_t fill) = 0;
    virtual void setTooltip(Tooltip which, const std::string& text) = 0;
    virtual int fitRequest() const = 0;
    virtual void setFitRequest(int tag) = 0;
};

class CycleServices {
public:
    virtual ~CycleServices() = default;

    virtual void dispatchPendingEvents() = 0;
    virtual void pause(int milliseconds) = 0;
    virtual void showWarning(const std::string& text) = 0;
    virtual char decimalSeparator() const = 0;
};

} // namespace morvellan

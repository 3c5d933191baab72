// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three number texts every part of the tool uses: reading a decimal, writing a figure, reading
// an integer. All of them are exact: a decimal text is rounded once, correctly, to the extended
// format, and a figure is written from its exact binary value. Each has a file of its own:
// decimal_text.cpp, figure_text.cpp, integer_text.cpp.

#include "extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morvellan {

// Blanks, a sign, digits with at most one decimal separator (a lone separator reads as 0), an
// exponent, blanks. The value is rounded to the extended format; beyond its range it becomes an
// infinity silently. Anything else fails with "'text' is not a valid floating point value".
Extended ParseDecimal(std::string_view text, char decimalSeparator);

// Rounds an extended value to a double, failing with an overflow beyond the double range
// (an infinity included).
double ToDouble(const Extended& value);

// ParseDecimal followed by ToDouble: how every bitrate and length enters the arithmetic.
double ParseDouble(std::string_view text, char decimalSeparator);

// General format with 15 significant digits: plain from 0.0001 up to below 10^15, else exponent form
// ("1E15", "5E-5"); "0" for both zeros, "INF", "-INF", "NAN".
std::string FormatFigure(const Extended& value, char decimalSeparator);

// Blanks, a sign, decimal digits within the 32-bit range, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X" (up to 8 of them, wrapping like a 32-bit word), and nothing after them.
// Anything else fails with "'text' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// A computed integral figure as a 32-bit integer, the way the tool has always done it: through its
// decimal text, so a figure beyond the 32-bit range is a failure rather than a wrap-around.
std::int32_t ToInt32ThroughText(const Extended& value);

} // namespace morvellan

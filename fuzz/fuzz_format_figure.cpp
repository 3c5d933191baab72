// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any extended value (sign, 64-bit significand, exponent) writes a figure text that
// reads back to the same value to 15 significant digits.

#include "arithmetic/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace morvellan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11) {
        return 0;
    }
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, data, 8);
    std::uint16_t rawExponent = 0;
    std::memcpy(&rawExponent, data + 8, 2);
    const bool negative = data[10] & 1;
    const char separator = data[10] & 2 ? ',' : '.';
    mantissa |= std::uint64_t{1} << 63; // normal values only: both types have them
    const int exponent = static_cast<int>(rawExponent % 32700) - 16381 - 63; // 2^-16444 ... 2^16255
    const Extended value = Compose(negative, mantissa, exponent);

    const std::string text = FormatFigure(value, separator);
    const Extended back = ParseDecimal(text, separator);
    if (FormatFigure(back, separator) != text) {
        std::abort();
    }
    // within half a unit of the 15th digit: |back - value| <= 5e-15 |value|, give or take the rounding of back
    const Extended difference = back > value ? back - value : value - back;
    const Extended magnitude = value < 0 ? -value : value;
    if (difference > magnitude * Extended(5.0001e-15)) {
        std::abort();
    }
    return 0;
}

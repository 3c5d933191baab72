// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading an integer text: decimal within the 32-bit range, or a hexadecimal 32-bit word.

#include "number_scan.h"
#include "number_text.h"

#include <cstdint>

namespace morvellan {

namespace {

using detail::SignedStart;
using detail::SkipBlanksAndSign;

// Turns text into a signed 32-bit integer in one pass from left to right, and throws a Failure
// that quotes the whole text when it cannot. The sign and the base are settled before the first
// digit is read, and the sign is applied last. A computed figure takes the same path once
// FormatFigure has written it as text.
Failure IntegerConversionFailure(std::string_view text)
{
    return Failure("'" + std::string(text) + "' is not a valid integer value");
}

} // namespace

std::int32_t ParseInteger(std::string_view text)
{
    const SignedStart start = SkipBlanksAndSign(text);
    std::size_t i = start.next;
    const std::size_t n = text.size();
    const bool negative = start.negative;
    bool hexadecimal = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }
    // A text with no digit left fails here: empty, blanks only, a lone sign or a bare "$" or "0x".
    if (i == n) {
        throw IntegerConversionFailure(text);
    }
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hexadecimal && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hexadecimal && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            throw IntegerConversionFailure(text);
        }
        magnitude = magnitude * (hexadecimal ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Tested after every digit, so the 64-bit magnitude cannot wrap however long the text is;
        // leading zeros cost nothing.
        if (magnitude > 0xffffffffu) {
            throw IntegerConversionFailure(text);
        }
    }
    if (hexadecimal) {
        // a hexadecimal text is a 32-bit word: $FFFFFFFF reads as -1
        const auto word = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - word : word);
    }
    // The negative side reaches one further: -2147483648 passes, 2147483648 fails.
    if (negative ? magnitude > 2147483648u : magnitude > 2147483647u) {
        throw IntegerConversionFailure(text);
    }
    // Negated in 64 bits because 2147483648 has no positive 32-bit form.
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

std::int32_t ToInt32ThroughText(const Extended& value)
{
    // Fractions, exponent forms, "INF" and "NAN" fail too, at their first character that is no
    // decimal digit.
    return ParseInteger(FormatFigure(value, '.'));
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a figure: its exact binary value in the general format with 15 significant digits.

#include "big_unsigned.h"
#include "number_text.h"

namespace morvellan {

namespace {

using detail::BigUnsigned;

// Writes digits * 10^exponent (digits without leading zeros) in the general format with 15 significant digits.
std::string FormatDigits(bool negative, std::string digits, long exponent, char decimalSeparator)
{
    if (digits.size() > 15) {
        const bool roundUp = digits[15] >= '5'; // halves round away from zero
        exponent += static_cast<long>(digits.size()) - 15;
        digits.resize(15);
        if (roundUp) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const long count = static_cast<long>(digits.size());
    const long leading = count - 1 + exponent; // power of ten of the first digit
    std::string text = negative ? "-" : "";
    if (leading >= -4 && leading <= 14) {
        if (exponent >= 0) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent), '0');
        } else {
            const long integerDigits = count + exponent;
            if (integerDigits > 0) {
                text += digits.substr(0, static_cast<std::size_t>(integerDigits));
                text += decimalSeparator;
                text += digits.substr(static_cast<std::size_t>(integerDigits));
            } else {
                text += '0';
                text += decimalSeparator;
                text.append(static_cast<std::size_t>(-integerDigits), '0');
                text += digits;
            }
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(leading);
    }
    return text;
}

} // namespace

std::string FormatFigure(const Extended& value, char decimalSeparator)
{
    const Decomposed d = Decompose(value);
    switch (d.kind) {
    case Decomposed::Kind::Zero:
        return "0";
    case Decomposed::Kind::NaN:
        return "NAN";
    case Decomposed::Kind::Infinite:
        return d.negative ? "-INF" : "INF";
    case Decomposed::Kind::Finite:
        break;
    }
    if (d.exponent <= 0 && d.exponent > -64 && (d.mantissa & ((std::uint64_t{1} << -d.exponent) - 1u)) == 0) {
        // an integer below 2^64: the common case of every figure the window shows
        return FormatDigits(d.negative, std::to_string(d.mantissa >> -d.exponent), 0, decimalSeparator);
    }
    BigUnsigned exact(d.mantissa);
    long decimalExponent = 0;
    if (d.exponent >= 0) {
        exact.shiftLeft(d.exponent);
    } else {
        exact.multiplyByPowerOf5(-d.exponent); // m / 2^k = m * 5^k / 10^k
        decimalExponent = d.exponent;
    }
    return FormatDigits(d.negative, exact.toDecimal(), decimalExponent, decimalSeparator);
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a decimal text, exactly: rounded once, correctly, to the extended format; and the extended
// value rounded to a double.

#include "big_unsigned.h"
#include "number_scan.h"
#include "number_text.h"

#include <array>
#include <limits>

namespace morvellan {

namespace {

using detail::BigUnsigned;
using detail::SignedStart;
using detail::SkipBlanksAndSign;

// Bounds of the extended format: largest finite value below 2^16384, smallest subnormal 2^-16445.
constexpr int kExtendedPrecision = 64;
constexpr int kExtendedLowestBit = -16445;
constexpr int kExtendedExponentLimit = 16384;

// Decimal digits beyond this many cannot change how a text rounds: every value halfway between two
// extended numbers has fewer significant digits. The rest only counts as "something nonzero follows".
constexpr std::size_t kSignificantDigitLimit = 12000;

Failure FloatConversionFailure(std::string_view text)
{
    return Failure("'" + std::string(text) + "' is not a valid floating point value");
}

Extended Infinity(bool negative)
{
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    return negative ? -infinity : infinity;
}

// 10^0 ... 10^27, each exact in the extended format.
const Extended& PowerOf10(int exponent)
{
    static const auto table = [] {
        std::array<Extended, 28> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) {
            powers[i] = powers[i - 1] * 10;
        }
        return powers;
    }();
    return table[static_cast<std::size_t>(exponent)];
}

struct Rounded {
    bool infinite = false;
    std::uint64_t mantissa = 0; // zero when the value rounded to zero
    int exponent = 0;
};

// Rounds q * 2^exponent (plus a little more when sticky) to the extended format, ties to even.
Rounded RoundToExtended(const BigUnsigned& q, int exponent, bool sticky)
{
    Rounded result;
    const int length = q.bitLength();
    int shift = length - kExtendedPrecision;
    if (exponent + shift < kExtendedLowestBit) {
        shift = kExtendedLowestBit - exponent; // subnormal: fewer bits are kept
    }
    std::uint64_t mantissa = 0;
    if (shift <= 0) {
        mantissa = q.bitsFrom(0); // exact
        shift = 0;
    } else {
        mantissa = q.bitsFrom(shift);
        const bool half = q.testBit(shift - 1);
        const bool rest = sticky || q.anyBitBelow(shift - 1);
        if (half && (rest || (mantissa & 1u) != 0)) {
            if (mantissa == std::numeric_limits<std::uint64_t>::max()) {
                mantissa = std::uint64_t{1} << 63;
                ++shift;
            } else {
                ++mantissa;
            }
        }
    }
    result.mantissa = mantissa;
    result.exponent = exponent + shift;
    if (mantissa != 0) {
        int bits = 0;
        for (std::uint64_t m = mantissa; m != 0; m >>= 1) {
            ++bits;
        }
        result.infinite = bits + result.exponent > kExtendedExponentLimit;
    }
    return result;
}

// digits (no leading zeros, not empty) times 10^decimalExponent, rounded once to the extended format.
Extended ExactDecimalToExtended(bool negative, const std::string& digits, long decimalExponent)
{
    const long magnitude = static_cast<long>(digits.size()) + decimalExponent - 1; // power of ten of the first digit
    if (magnitude > 4933) {
        return Infinity(negative);
    }
    if (magnitude < -4953) {
        return Compose(negative, 0, 0);
    }
    BigUnsigned value;
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const std::size_t end = std::min(digits.size(), i + 9);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = i; j < end; ++j) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
            scale *= 10;
        }
        value.multiplySmall(scale);
        value.addSmall(chunk);
    }

    Rounded rounded;
    if (decimalExponent >= 0) {
        value.multiplyByPowerOf10(static_cast<int>(decimalExponent));
        rounded = RoundToExtended(value, 0, false);
    } else {
        // value / 10^k: scale numerator or denominator by a power of two so that the quotient has
        // 66 or 67 bits, then keep the remainder as the sticky bit.
        BigUnsigned denominator(1);
        denominator.multiplyByPowerOf10(static_cast<int>(-decimalExponent));
        int binaryExponent = 0;
        const int gap = value.bitLength() - denominator.bitLength();
        if (gap < 66) {
            value.shiftLeft(66 - gap);
            binaryExponent -= 66 - gap;
        } else {
            denominator.shiftLeft(gap - 66);
            binaryExponent += gap - 66;
        }
        const int top = value.bitLength() - denominator.bitLength();
        BigUnsigned shifted = denominator;
        shifted.shiftLeft(top);
        BigUnsigned quotient;
        for (int bit = top; bit >= 0; --bit) {
            quotient.shiftLeft(1);
            if (Compare(value, shifted) >= 0) {
                quotient.addSmall(1);
                value.subtract(shifted);
            }
            shifted.shiftRightOne();
        }
        rounded = RoundToExtended(quotient, binaryExponent, !value.isZero());
    }
    if (rounded.infinite) {
        return Infinity(negative);
    }
    return Compose(negative, rounded.mantissa, rounded.exponent);
}

} // namespace

Extended ParseDecimal(std::string_view text, char decimalSeparator)
{
    const SignedStart start = SkipBlanksAndSign(text);
    std::size_t i = start.next;
    const std::size_t n = text.size();
    const bool negative = start.negative;
    std::string digits; // significant digits, leading zeros dropped
    long fractionDigits = 0;
    bool sawMantissa = false;
    bool sawSeparator = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            sawMantissa = true;
            if (sawSeparator) {
                ++fractionDigits;
            }
            if (!digits.empty() || c != '0') {
                digits.push_back(c);
            }
        } else if (c == decimalSeparator && !sawSeparator) {
            sawSeparator = true;
            sawMantissa = true; // a lone separator reads as 0
        } else {
            break;
        }
    }
    if (!sawMantissa) {
        throw FloatConversionFailure(text);
    }
    long exponentValue = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Beyond twice the text's length plus the format's whole range, a larger exponent cannot change
        // the result (the mantissa's digits shift it by at most the text's length), so it is held there.
        const long exponentCap = 2 * static_cast<long>(n) + 10000;
        long exponent = 0;
        bool sawDigit = false;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            sawDigit = true;
            exponent = std::min(exponent * 10 + (text[i] - '0'), exponentCap);
        }
        if (!sawDigit) {
            throw FloatConversionFailure(text);
        }
        exponentValue = exponentNegative ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        throw FloatConversionFailure(text);
    }
    long decimalExponent = exponentValue - fractionDigits;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++decimalExponent;
    }
    if (digits.size() > kSignificantDigitLimit) {
        // the last digit is not zero, so what is cut off is something above zero: one sticky digit says so
        decimalExponent += static_cast<long>(digits.size() - kSignificantDigitLimit) - 1;
        digits.resize(kSignificantDigitLimit);
        digits.push_back('1');
    }
    if (digits.empty()) {
        return Compose(negative, 0, 0);
    }
    if (digits.size() <= 19 && decimalExponent >= -27 && decimalExponent <= 27) {
        // Both the digits (below 10^19 < 2^64) and 10^k (5^27 < 2^64) are exact, so one multiplication
        // or division rounds the value once, correctly: the everyday texts never need the big numbers.
        const Extended significand = Compose(false, std::stoull(digits), 0);
        const Extended& scale = PowerOf10(static_cast<int>(decimalExponent < 0 ? -decimalExponent : decimalExponent));
        const Extended value = decimalExponent < 0 ? significand / scale : significand * scale;
        return negative ? -value : value;
    }
    return ExactDecimalToExtended(negative, digits, decimalExponent);
}

double ToDouble(const Extended& value)
{
    const Decomposed d = Decompose(value);
    switch (d.kind) {
    case Decomposed::Kind::Zero:
        return d.negative ? -0.0 : 0.0;
    case Decomposed::Kind::NaN:
        throw Failure(kInvalidOperation);
    case Decomposed::Kind::Infinite:
        throw Failure(kOverflow);
    case Decomposed::Kind::Finite:
        break;
    }
    // Keep 53 bits (fewer for a subnormal double), ties to even.
    int shift = 11;
    if (d.exponent + shift < -1074) {
        shift = -1074 - d.exponent;
    }
    std::uint64_t kept = 0;
    bool half = false;
    bool rest = false;
    if (shift < 64) {
        kept = d.mantissa >> shift;
        half = ((d.mantissa >> (shift - 1)) & 1u) != 0;
        rest = (d.mantissa & ((std::uint64_t{1} << (shift - 1)) - 1u)) != 0;
    } else if (shift == 64) {
        half = true; // the top bit is always set
        rest = (d.mantissa << 1) != 0;
    }
    if (half && (rest || (kept & 1u) != 0)) {
        ++kept;
    }
    const double magnitude = std::ldexp(static_cast<double>(kept), d.exponent + shift);
    if (std::isinf(magnitude)) {
        throw Failure(kOverflow);
    }
    return d.negative ? -magnitude : magnitude;
}

double ParseDouble(std::string_view text, char decimalSeparator)
{
    return ToDouble(ParseDecimal(text, decimalSeparator));
}

} // namespace morvellan

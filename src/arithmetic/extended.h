// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tool's extended number: 64-bit significand, 15-bit exponent, round to nearest with ties to even.
// GCC and Clang on x86 give exactly that as long double (the x87 format); every other target
// (MSVC, ARM64, ...) uses an emulated type with the same significand and exponent range.
// MORVELLAN_EMULATED_EXTENDED forces the emulated type, so both can be built and compared here.

#include "failure.h"

#include <cmath>
#include <cstdint>

// Flags that let the compiler change values (finite-only math, reassociation, no signed zeros) break the
// exact arithmetic silently: IsNaN and IsInf become always false and Decompose(INF) never returns.
#if defined(__FAST_MATH__)
#error "Morvellan's arithmetic must be exact: build it without -ffast-math (or -Ofast)"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "Morvellan's arithmetic needs infinities and NaNs: build it without -ffinite-math-only"
#endif
#if defined(__ASSOCIATIVE_MATH__) || defined(__NO_SIGNED_ZEROS__) || defined(__RECIPROCAL_MATH__)
#error "Morvellan's arithmetic must be exact: build it without -fassociative-math, -fno-signed-zeros, -freciprocal-math"
#endif
#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_FP_FAST)
#error "Morvellan's arithmetic must be exact: build it with /fp:precise, not /fp:fast"
#endif

#if !defined(MORVELLAN_EMULATED_EXTENDED)
#if !((defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) &&                       \
      __LDBL_MANT_DIG__ == 64)
#define MORVELLAN_EMULATED_EXTENDED 1
#endif
#endif

#ifdef MORVELLAN_EMULATED_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#endif

namespace morvellan {

#ifdef MORVELLAN_EMULATED_EXTENDED
// The exponent reaches down to the smallest subnormal, 2^-16445, so that every x87 value has its exact
// emulated twin; Multiply and Divide round results below the smallest normal value, 2^-16382, to the
// subnormal step themselves, as the x87 does (gradual underflow).
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int32_t, -16445, 16383>,
    boost::multiprecision::et_off>;
inline constexpr bool kEmulatedExtended = true;
#else
using Extended = long double;
inline constexpr bool kEmulatedExtended = false;
#endif

// A finite extended value taken apart exactly: value = (negative ? -1 : 1) * mantissa * 2^exponent,
// with the top bit of mantissa set unless the value is zero.
struct Decomposed {
    enum class Kind { Zero, Finite, Infinite, NaN };
    Kind kind = Kind::Zero;
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

inline bool IsNaN(const Extended& x)
{
    using std::isnan;
    return isnan(x);
}

inline bool IsInf(const Extended& x)
{
    using std::isinf;
    return isinf(x);
}

inline Extended Trunc(const Extended& x)
{
    using std::trunc;
    return trunc(x);
}

inline Decomposed Decompose(const Extended& x)
{
    Decomposed d;
    if (IsNaN(x)) {
        d.kind = Decomposed::Kind::NaN;
        return d;
    }
    using std::signbit;
    d.negative = signbit(x);
    if (IsInf(x)) {
        d.kind = Decomposed::Kind::Infinite;
        return d;
    }
    if (x == 0) {
        return d;
    }
    using std::fabs;
    using std::frexp;
    using std::ldexp;
    int e = 0;
    const Extended fraction = frexp(fabs(x), &e); // in [0.5, 1)
    const Extended scaled = ldexp(fraction, 64); // an integer below 2^64, exactly
    d.kind = Decomposed::Kind::Finite;
#ifdef MORVELLAN_EMULATED_EXTENDED
    d.mantissa = scaled.convert_to<std::uint64_t>();
#else
    d.mantissa = static_cast<std::uint64_t>(scaled);
#endif
    d.exponent = e - 64;
    // a subnormal has fewer significant bits; shift them up so the top bit is set
    while ((d.mantissa >> 63) == 0) {
        d.mantissa <<= 1;
        --d.exponent;
    }
    return d;
}

// Exact when mantissa * 2^exponent is representable; callers round first.
inline Extended Compose(bool negative, std::uint64_t mantissa, int exponent)
{
    using std::ldexp;
    Extended high = static_cast<Extended>(static_cast<std::uint32_t>(mantissa >> 32));
    Extended low = static_cast<Extended>(static_cast<std::uint32_t>(mantissa & 0xffffffffu));
    Extended value = ldexp(high * 4294967296.0 + low, exponent);
    return negative ? -value : value;
}

#ifdef MORVELLAN_EMULATED_EXTENDED
namespace detail {

inline constexpr int kLowestNormalExponent = -16382; // 2^-16382, the smallest normal value
inline constexpr int kSubnormalStep = -16445; // every value below it is a multiple of 2^-16445

inline bool BelowNormalRange(const Extended& x)
{
    using std::fabs;
    using std::ldexp;
    static const Extended smallestNormal = ldexp(Extended(1), kLowestNormalExponent);
    return fabs(x) < smallestNormal;
}

// numerator / denominator steps of 2^-16445, rounded to a whole number of steps, ties to even, and
// composed: how the x87 delivers a result below the smallest normal value.
inline Extended RoundToSubnormal(bool negative, const boost::multiprecision::cpp_int& numerator,
                                 const boost::multiprecision::cpp_int& denominator)
{
    boost::multiprecision::cpp_int steps;
    boost::multiprecision::cpp_int remainder;
    boost::multiprecision::divide_qr(numerator, denominator, steps, remainder);
    const boost::multiprecision::cpp_int twice = remainder << 1;
    const int compared = twice.compare(denominator);
    if (compared > 0 || (compared == 0 && boost::multiprecision::bit_test(steps, 0))) {
        ++steps;
    }
    // at most 2^63 steps: the largest subnormal rounds up to the smallest normal value at most
    return Compose(negative, steps.convert_to<std::uint64_t>(), kSubnormalStep);
}

// a * b for finite, nonzero a and b whose product lies below the smallest normal value, rounded once.
inline Extended TinyProduct(const Extended& a, const Extended& b)
{
    const Decomposed x = Decompose(a);
    const Decomposed y = Decompose(b);
    const bool negative = x.negative != y.negative;
    // the product is x.mantissa * y.mantissa (below 2^128) steps times 2^shift
    const int shift = x.exponent + y.exponent - kSubnormalStep;
    if (shift >= 0 || shift < -130) { // no shift >= 0 here: that product is at least 2^-16445 * 2^126
        return Compose(negative, 0, 0);
    }
    boost::multiprecision::cpp_int numerator = x.mantissa;
    numerator *= y.mantissa;
    return RoundToSubnormal(negative, numerator, boost::multiprecision::cpp_int(1) << -shift);
}

// a / b for finite, nonzero a and b whose quotient lies below the smallest normal value, rounded once.
inline Extended TinyQuotient(const Extended& a, const Extended& b)
{
    const Decomposed x = Decompose(a);
    const Decomposed y = Decompose(b);
    const bool negative = x.negative != y.negative;
    // the quotient is x.mantissa / y.mantissa (between 1/2 and 2) steps times 2^shift
    const int shift = x.exponent - y.exponent - kSubnormalStep;
    if (shift < -66) {
        return Compose(negative, 0, 0);
    }
    boost::multiprecision::cpp_int numerator = x.mantissa;
    boost::multiprecision::cpp_int denominator = y.mantissa;
    if (shift >= 0) {
        numerator <<= shift;
    } else {
        denominator <<= -shift;
    }
    return RoundToSubnormal(negative, numerator, denominator);
}

} // namespace detail
#endif

// x87 arithmetic with its exceptions unmasked where the tool relies on them: division by zero,
// 0/0 and a comparison with a NaN raise a failure; underflow and inexact results pass silently.
inline Extended Divide(const Extended& a, const Extended& b)
{
    if (IsNaN(a) || IsNaN(b)) {
        throw Failure(kInvalidOperation);
    }
    if (b == 0) {
        throw Failure(a == 0 ? kInvalidOperation : kDivisionByZero);
    }
    if (IsInf(a) && IsInf(b)) {
        throw Failure(kInvalidOperation);
    }
    Extended q = a / b;
    if (IsInf(q) && !IsInf(a)) {
        throw Failure(kOverflow);
    }
#ifdef MORVELLAN_EMULATED_EXTENDED
    if (a != 0 && !IsInf(a) && !IsInf(b) && detail::BelowNormalRange(q)) {
        return detail::TinyQuotient(a, b);
    }
#endif
    return q;
}

inline Extended Multiply(const Extended& a, const Extended& b)
{
    Extended p = a * b;
    if (IsNaN(p)) {
        throw Failure(kInvalidOperation); // 0 * INF
    }
    if (IsInf(p) && !IsInf(a) && !IsInf(b)) {
        throw Failure(kOverflow);
    }
#ifdef MORVELLAN_EMULATED_EXTENDED
    if (a != 0 && b != 0 && !IsInf(p) && detail::BelowNormalRange(p)) {
        return detail::TinyProduct(a, b);
    }
#endif
    return p;
}

// Below the smallest normal value a sum is exact (both terms are whole multiples of 2^-16445), so the
// emulated type, which holds every such multiple, needs nothing more here.
inline Extended Add(const Extended& a, const Extended& b)
{
    Extended s = a + b;
    if (IsNaN(s)) {
        throw Failure(kInvalidOperation); // INF - INF
    }
    if (IsInf(s) && !IsInf(a) && !IsInf(b)) {
        throw Failure(kOverflow);
    }
    return s;
}

inline bool Greater(const Extended& a, const Extended& b)
{
    if (IsNaN(a) || IsNaN(b)) {
        throw Failure(kInvalidOperation);
    }
    return a > b;
}

} // namespace morvellan

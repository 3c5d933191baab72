#pragma once

// The tool's extended number: 64-bit significand, 15-bit exponent, round to nearest with ties to even.
// GCC and Clang on x86 give exactly that as long double (the x87 format); every other target
// (MSVC, ARM64, ...) uses an emulated type with the same significand and exponent range.
// MORVELLAN_EMULATED_EXTENDED forces the emulated type, so both can be built and compared here.

#include "failure.h"

#include <cmath>
#include <cstdint>

#if !defined(MORVELLAN_EMULATED_EXTENDED)
#if !((defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) &&                     \
      __LDBL_MANT_DIG__ == 64)
#define MORVELLAN_EMULATED_EXTENDED 1
#endif
#endif

#ifdef MORVELLAN_EMULATED_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace morvellan {

#ifdef MORVELLAN_EMULATED_EXTENDED
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int16_t, -16382, 16383>,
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
    const Extended scaled = ldexp(fraction, 64);   // an integer below 2^64, exactly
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
    return p;
}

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

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "big_unsigned.h"

#include <algorithm>

namespace morvellan::detail {

// Does whole-number arithmetic of unlimited size on 32-bit limbs, lowest first, with zero held as
// an empty vector. Operations that can leave zero limbs at the top trim them, because the zero
// test, the bit length and the comparison all trust the limb count. Decimal parsing builds a value
// by multiplying and adding small chunks, scales it, then divides by shifting, comparing and
// subtracting. Rounding afterwards reads the quotient through the bit queries.
BigUnsigned::BigUnsigned(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

void BigUnsigned::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

int BigUnsigned::bitLength() const
{
    if (limbs_.empty()) {
        return 0;
    }
    std::uint32_t top = limbs_.back();
    int bits = 0;
    while (top != 0) {
        ++bits;
        top >>= 1;
    }
    // Limbs below the top count in full: 2^32 is stored as {0, 1} and gives 1 * 32 + 1 = 33.
    return static_cast<int>(limbs_.size() - 1) * 32 + bits;
}

bool BigUnsigned::testBit(int index) const
{
    if (index < 0) {
        return false;
    }
    const auto limb = static_cast<std::size_t>(index / 32);
    // Bits past the top limb read as zero, which lets bitsFrom run beyond the end of a short
    // value.
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

bool BigUnsigned::anyBitBelow(int index) const
{
    if (index <= 0) {
        return false;
    }
    // Whole limbs are checked first, then the low bits of the next one: index 70 covers two limbs
    // and 6 bits of the third.
    const auto fullLimbs = std::min(static_cast<std::size_t>(index / 32), limbs_.size());
    for (std::size_t i = 0; i < fullLimbs; ++i) {
        if (limbs_[i] != 0) {
            return true;
        }
    }
    const int rest = index % 32;
    if (rest != 0 && fullLimbs < limbs_.size()) {
        return (limbs_[fullLimbs] & ((1u << rest) - 1u)) != 0;
    }
    return false;
}

std::uint64_t BigUnsigned::bitsFrom(int index) const
{
    std::uint64_t result = 0;
    for (int i = 63; i >= 0; --i) {
        result = (result << 1) | (testBit(index + i) ? 1u : 0u);
    }
    return result;
}

void BigUnsigned::multiplySmall(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 still fits in 64 bits.
        const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 leaves only zero limbs, which must go so that the value counts as zero.
    trim();
}

void BigUnsigned::addSmall(std::uint32_t addend)
{
    std::uint64_t carry = addend;
    // Stops once the carry is used up; a zero value has no limbs, so its first one is appended
    // here.
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs_.size()) {
            limbs_.push_back(0);
        }
        const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

void BigUnsigned::multiplyByPowerOf10(int exponent)
{
    // 10^9 is the largest power of ten that fits a limb, so exponent 20 takes two large steps and
    // two small ones.
    for (; exponent >= 9; exponent -= 9) {
        multiplySmall(1000000000u);
    }
    for (; exponent > 0; --exponent) {
        multiplySmall(10u);
    }
}

void BigUnsigned::multiplyByPowerOf5(int exponent)
{
    for (; exponent >= 13; exponent -= 13) {
        multiplySmall(1220703125u); // 5^13
    }
    for (; exponent > 0; --exponent) {
        multiplySmall(5u);
    }
}

void BigUnsigned::shiftLeft(int bits)
{
    // Zero must stay empty; inserting low limbs would turn it into a run of zero limbs.
    if (limbs_.empty() || bits <= 0) {
        return;
    }
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    // With no bit shift, the carry would need a shift by 32, undefined for a 32-bit limb.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(limbShift), 0u);
}

void BigUnsigned::shiftRightOne()
{
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Going upwards, the next limb is read before it is itself shifted.
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0u;
        limbs_[i] = (limbs_[i] >> 1) | (high << 31);
    }
    trim();
}

void BigUnsigned::subtract(const BigUnsigned& other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                                  (i < other.limbs_.size() ? static_cast<std::int64_t>(other.limbs_[i]) : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 2^32 - 1.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

int Compare(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

std::string BigUnsigned::toDecimal() const
{
    if (limbs_.empty()) {
        return "0";
    }
    BigUnsigned rest = *this;
    std::string reversed;
    while (!rest.isZero()) {
        // divide by 10^9 limb by limb; with the divisor a constant the compiler divides by multiplying
        std::uint64_t remainder = 0;
        for (std::size_t i = rest.limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | rest.limbs_[i];
            // The remainder is below 10^9, so this quotient always fits one limb.
            rest.limbs_[i] = static_cast<std::uint32_t>(current / 1000000000u);
            remainder = current % 1000000000u;
        }
        rest.trim();
        std::uint32_t chunk = static_cast<std::uint32_t>(remainder);
        // Nine digits are written even for a small chunk, to keep inner zeros: 1000000005 gives
        // chunks 5 and 1, and the loop below strips the top padding.
        for (int i = 0; i < 9; ++i) {
            reversed.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace morvellan::detail

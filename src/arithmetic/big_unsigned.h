// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small arbitrary-size unsigned integer, just what exact decimal <-> binary conversion needs.

#include <cstdint>
#include <string>
#include <vector>

namespace morvellan::detail {

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0);

    bool isZero() const { return limbs_.empty(); }
    int bitLength() const;
    bool testBit(int index) const;
    bool anyBitBelow(int index) const; // any set bit in [0, index)
    std::uint64_t bitsFrom(int index) const; // the 64 bits starting at index

    void multiplySmall(std::uint32_t factor);
    void addSmall(std::uint32_t addend);
    void multiplyByPowerOf10(int exponent);
    void multiplyByPowerOf5(int exponent);
    void shiftLeft(int bits);
    void shiftRightOne();

    // this -= other; other must not be larger
    void subtract(const BigUnsigned& other);
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

    std::string toDecimal() const;

private:
    void trim();
    std::vector<std::uint32_t> limbs_; // least significant first, no zero limb at the top
};

} // namespace morvellan::detail

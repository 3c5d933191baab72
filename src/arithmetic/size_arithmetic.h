// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every figure the tool computes, as pure functions of the field values. MB is 2^20 bytes and kbit
// is 1024 bits; every step is formed in extended precision in the order written in the .cpp.

#include "extended.h"

#include <cstdint>
#include <optional>

namespace morvellan {

struct SizeInputs {
    double L = 0; // film length, minutes
    double V = 0; // main video bitrate, bit/s
    double A1 = 0; // audio tracks, kbit/s
    double A2 = 0;
    double A3 = 0;
    double S1 = 0; // menu 1: length in seconds, video bit/s, audio kbit/s
    double MV1 = 0;
    double MA1 = 0;
    double S2 = 0; // menu 2
    double MV2 = 0;
    double MA2 = 0;
    std::int32_t B = 0; // bonus material, MB
    std::int32_t M = 0; // size of one medium, MB
    std::int32_t D = 0; // number of discs
};

// What one computation yields; a fitted video bitrate comes from FitVideoBitrate.
struct SizeFigures {
    std::int32_t T = 0; // total, MB
    std::int32_t C = 0; // capacity of all discs, MB
    Extended P = 0; // fill percentage, truncated
};

// Total size in MB, truncated, plus the bonus; fails beyond the 32-bit range.
std::int32_t TotalMegabytes(const SizeInputs& in);

// M x D as a 32-bit product that wraps: 2147483647 on 2 discs gives -2.
std::int32_t Capacity(std::int32_t M, std::int32_t D);

// The video bitrate that fills capacity C exactly, truncated; nothing when the rest of the project
// alone (the fixed part) is already larger than C.
std::optional<Extended> FitVideoBitrate(const SizeInputs& in, std::int32_t C);

// The total without the main video, the first step of the fit.
std::int32_t FixedPart(const SizeInputs& in);

// trunc(T / C * 100): the quotient first, so 689 of 650 gives 105.
Extended FillPercent(std::int32_t T, std::int32_t C);

// trunc(bitrate / 1024).
Extended KbitPerSecond(const Extended& bitsPerSecond);

// The integer part of the bitrate above 9,000,000.
bool OverVideoLimit(const Extended& bitsPerSecond);

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "size_arithmetic.h"

#include "number_text.h"

namespace morvellan {

namespace {

// Works out project sizes in megabytes and, in the other direction, the video bitrate that uses up
// the room left. The total and the fixed part share one path: minutes become seconds, video bits
// and audio kilobits are summed apart, and WholeMegabytes joins them and adds the bonus.
// FitVideoBitrate subtracts the fixed part from the capacity and spreads the rest over the film's
// seconds.
const Extended kSecondsPerMinute = 60;
const Extended kBitsPerMegabyte = 8388608; // 8 * 2^20
const Extended kKilobitsPerMegabyte = 8192; // 8 * 1024

Extended X(double value)
{
    return static_cast<Extended>(value);
}

Extended FilmSeconds(const SizeInputs& in)
{
    return Multiply(X(in.L), kSecondsPerMinute);
}

// The sum stays in kilobits until the one division at the end: 3600 s at 448 kbit/s is 1612800
// kbit, or 196.875 MB.
Extended AudioPart(const SizeInputs& in, const Extended& seconds)
{
    Extended sum = Add(Multiply(seconds, X(in.A1)), Multiply(seconds, X(in.A2)));
    sum = Add(sum, Multiply(seconds, X(in.A3)));
    sum = Add(sum, Multiply(X(in.S1), X(in.MA1)));
    sum = Add(sum, Multiply(X(in.S2), X(in.MA2)));
    return Divide(sum, kKilobitsPerMegabyte);
}

// trunc(video + audio) + bonus, through its decimal text
std::int32_t WholeMegabytes(const Extended& videoBits, const Extended& audioPart, std::int32_t bonus)
{
    // Video and audio are truncated together, so fractions of 0.6 and 0.5 still make a whole
    // megabyte between them.
    const Extended raw = Trunc(Add(Divide(videoBits, kBitsPerMegabyte), audioPart));
    return ToInt32ThroughText(Add(raw, static_cast<Extended>(bonus)));
}

Extended MenuVideoBits(const SizeInputs& in, const Extended& mainVideoBits)
{
    Extended sum = Add(mainVideoBits, Multiply(X(in.S1), X(in.MV1)));
    return Add(sum, Multiply(X(in.S2), X(in.MV2)));
}

} // namespace

std::int32_t TotalMegabytes(const SizeInputs& in)
{
    const Extended seconds = FilmSeconds(in);
    const Extended mainVideoBits = Multiply(seconds, X(in.V));
    // ((N*V + S1*MV1) + S2*MV2): the main video term comes first
    return WholeMegabytes(MenuVideoBits(in, mainVideoBits), AudioPart(in, seconds), in.B);
}

std::int32_t Capacity(std::int32_t M, std::int32_t D)
{
    // Multiplied as unsigned because signed overflow would be undefined behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(M) * static_cast<std::uint32_t>(D));
}

std::int32_t FixedPart(const SizeInputs& in)
{
    const Extended seconds = FilmSeconds(in);
    // ((S1*MV1 + N*0) + S2*MV2): the main video is left out by multiplying it by 0
    Extended sum = Add(Multiply(X(in.S1), X(in.MV1)), Multiply(seconds, Extended(0)));
    sum = Add(sum, Multiply(X(in.S2), X(in.MV2)));
    return WholeMegabytes(sum, AudioPart(in, seconds), in.B);
}

std::optional<Extended> FitVideoBitrate(const SizeInputs& in, std::int32_t C)
{
    const std::int32_t fixed = FixedPart(in);
    // A fixed part equal to C still counts as fitting and leaves a room of 0.
    if (fixed > C) {
        return std::nullopt;
    }
    const auto room = static_cast<std::int32_t>(static_cast<std::uint32_t>(C) - static_cast<std::uint32_t>(fixed));
    // With 100 MB of room and a 60-minute film, 838860800 bits over 3600 s give 233016 bit/s after
    // truncation.
    const Extended roomBits = Multiply(X(static_cast<double>(room)), kBitsPerMegabyte);
    return Trunc(Divide(roomBits, FilmSeconds(in)));
}

Extended FillPercent(std::int32_t T, std::int32_t C)
{
    // The order affects the result: a quotient rounded slightly low can lose a whole point in
    // Trunc, where multiplying first would give 106 for 689 of 650.
    return Trunc(Multiply(Divide(static_cast<Extended>(T), static_cast<Extended>(C)), Extended(100)));
}

Extended KbitPerSecond(const Extended& bitsPerSecond)
{
    return Trunc(Divide(bitsPerSecond, Extended(1024)));
}

bool OverVideoLimit(const Extended& bitsPerSecond)
{
    // Truncated before comparing, so 9000000.9 is not over the limit and 9000001 is.
    return Greater(Trunc(bitsPerSecond), Extended(9000000));
}

} // namespace morvellan

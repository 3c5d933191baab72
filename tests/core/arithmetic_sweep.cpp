// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded sweep of random field texts through the arithmetic, printing one hash per chunk of cases.
// Built on each extended type; the two outputs must be identical, case for case.
//   arithmetic_sweep SEED COUNT [--dump]

#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace morvellan;

namespace {

constexpr std::uint64_t kChunk = 10000;

const char* const kEntries[] = {"0",   "15",  "30",  "45",  "60",   "75",   "90",      "105",     "120",     "224",
                                "448", "640", "650", "700", "4460", "8120", "1150000", "6000000", "9000000", "300"};

std::string RandomText(std::mt19937_64& random)
{
    // Every draw goes into a local before it is used: the order in which the operands of one expression
    // are evaluated is up to the compiler, and the sweep must draw the same texts from every compiler.
    const auto pick = [&](std::uint64_t n) { return random() % n; };
    switch (pick(8)) {
    case 0:
        return kEntries[pick(sizeof kEntries / sizeof *kEntries)];
    case 1:
        return std::to_string(pick(1000000000));
    case 2: { // a decimal with a fraction
        const auto whole = pick(100000);
        const auto fraction = pick(1000000);
        return std::to_string(whole) + "." + std::to_string(fraction);
    }
    case 3: {
        if (pick(64) == 0) { // at the ends of the extended range: overflow, the smallest normals, subnormals, 0
            const auto digits = random();
            const auto exponent = pick(2) ? 4895 + static_cast<int>(pick(25)) : -4945 - static_cast<int>(pick(30));
            return std::to_string(digits) + "e" + std::to_string(exponent);
        }
        // an exponent anywhere in the double range and beyond
        const auto digits = pick(1000);
        const auto exponent = static_cast<int>(pick(700)) - 350;
        return std::to_string(digits) + "e" + std::to_string(exponent);
    }
    case 4: // huge
        return "1" + std::string(pick(40) + 290, '0');
    case 5: { // tiny
        const auto zeros = pick(30) + 290;
        const auto digits = pick(1000) + 1;
        return "0." + std::string(zeros, '0') + std::to_string(digits);
    }
    case 6: { // long digit strings that round
        const auto first = random();
        const auto second = random();
        const auto fraction = random();
        return std::to_string(first) + std::to_string(second) + "." + std::to_string(fraction);
    }
    default: { // not a number, or a negative one
        if (pick(2) == 0) {
            return "x1";
        }
        const auto magnitude = pick(100000);
        return "-" + std::to_string(magnitude);
    }
    }
}

// What users type into the fields: list entries, whole numbers and fractions, now and then something odd.
std::string RandomFieldText(std::mt19937_64& random)
{
    const auto pick = [&](std::uint64_t n) { return random() % n; };
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
        return kEntries[pick(sizeof kEntries / sizeof *kEntries)];
    case 3:
    case 4: {
        const auto bound = pick(2) ? 1000 : 100000000;
        return std::to_string(pick(bound));
    }
    case 5:
    case 6: {
        const auto whole = pick(10000);
        const auto fraction = pick(100000);
        return std::to_string(whole) + "." + std::to_string(fraction);
    }
    case 7: {
        const auto digits = pick(100);
        const auto exponent = static_cast<int>(pick(40)) - 20;
        return std::to_string(digits) + "e" + std::to_string(exponent);
    }
    case 8: {
        const auto whole = random() % 100000000000ull;
        const auto fraction = random();
        return std::to_string(whole) + "." + std::to_string(fraction);
    }
    default:
        return RandomText(random);
    }
}

std::int32_t RandomInt(std::mt19937_64& random)
{
    switch (random() % 4) {
    case 0:
        return static_cast<std::int32_t>(random() % 10000);
    case 1:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
    case 2:
        return static_cast<std::int32_t>(random() % 10);
    default:
        return 2147483647 - static_cast<std::int32_t>(random() % 3);
    }
}

template <typename F> std::string Outcome(F&& compute)
{
    try {
        return compute();
    } catch (const Failure& failure) {
        return std::string("!") + failure.what();
    }
}

std::string Case(std::mt19937_64& random)
{
    std::string texts[11];
    for (auto& text : texts) {
        text = RandomText(random);
    }
    std::string fields[11];
    for (auto& text : fields) {
        text = RandomFieldText(random);
    }
    const std::int32_t B = RandomInt(random);
    const std::int32_t M = RandomInt(random);
    const std::int32_t D = RandomInt(random);
    const std::int32_t T2 = RandomInt(random);

    std::string line;
    for (const auto& text : texts) { // every parsed value, written back at 15 digits
        line += Outcome([&] { return FormatFigure(ParseDecimal(text, '.'), '.'); }) + ";";
    }
    // the three operations on the parsed values themselves, down to the subnormals and up to overflow
    line +=
        Outcome([&] { return FormatFigure(Multiply(ParseDecimal(texts[0], '.'), ParseDecimal(texts[1], '.')), '.'); }) +
        ";";
    line +=
        Outcome([&] { return FormatFigure(Divide(ParseDecimal(texts[3], '.'), ParseDecimal(texts[4], '.')), '.'); }) +
        ";";
    line += Outcome([&] { return FormatFigure(Add(ParseDecimal(texts[5], '.'), -ParseDecimal(texts[6], '.')), '.'); }) +
            ";";
    line += Outcome([&] { return std::string(OverVideoLimit(ParseDecimal(texts[2], '.')) ? "over" : "within"); });
    line += Outcome([&] { return FormatFigure(KbitPerSecond(ParseDecimal(texts[2], '.')), '.'); }) + ";";
    line += Outcome([&] {
                SizeInputs in;
                double* const slots[] = {&in.L,   &in.A1,  &in.V,  &in.A2,  &in.A3, &in.S1,
                                         &in.MV1, &in.MA1, &in.S2, &in.MV2, &in.MA2};
                for (int i = 0; i < 11; ++i) {
                    *slots[i] = ParseDouble(fields[i], '.');
                }
                in.B = B % 10000;
                in.M = random() % 2 ? M : 4460;
                in.D = random() % 2 ? D : 1 + static_cast<std::int32_t>(random() % 9);
                const std::int32_t C = Capacity(in.M, in.D);
                std::string figures = std::to_string(TotalMegabytes(in)) + "," + std::to_string(C) + ",";
                figures += Outcome([&] {
                    const auto fitted = FitVideoBitrate(in, C);
                    return fitted ? FormatFigure(*fitted, '.') : std::string("none");
                });
                return figures;
            }) +
            ";";
    line += Outcome([&] { return FormatFigure(FillPercent(T2, RandomInt(random) % 100000), '.'); });
    return line;
}

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text)
{
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: arithmetic_sweep SEED COUNT [--dump]\n");
        return 2;
    }
    std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    const bool dump = argc > 3 && std::strcmp(argv[3], "--dump") == 0;
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string line = Case(random);
        if (dump) {
            std::printf("%llu %s\n", static_cast<unsigned long long>(i), line.c_str());
        }
        hash = Fnv1a(hash, line + "\n");
        if ((i + 1) % kChunk == 0 || i + 1 == count) {
            std::printf("cases up to %llu: %016llx\n", static_cast<unsigned long long>(i + 1),
                        static_cast<unsigned long long>(hash));
        }
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the version file the update server publishes as /calc.ver: one little-endian double.
//   make_version_file 2.5 calc.ver

#include "arithmetic/number_text.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_version_file VERSION OUTPUT\n  for example: make_version_file 2.5 calc.ver\n";
        return 2;
    }
    double version = 0;
    try {
        version = morvellan::ParseDouble(argv[1], '.');
    } catch (const morvellan::Failure& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &version, sizeof bits);
    char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xffu); // little-endian whatever the machine
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes, sizeof bytes);
    if (!out) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

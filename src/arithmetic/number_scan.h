// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two number parses share, inside the arithmetic: the blanks and the sign before the digits.

#include <cstddef>
#include <string_view>

namespace morvellan::detail {

struct SignedStart {
    std::size_t next = 0; // the index of the first character after the blanks and the sign
    bool negative = false; // a "-" was read
};

// Leading blanks, then at most one "+" or "-".
inline SignedStart SkipBlanksAndSign(std::string_view text)
{
    SignedStart start;
    while (start.next < text.size() && text[start.next] == ' ') {
        ++start.next;
    }
    if (start.next < text.size() && (text[start.next] == '+' || text[start.next] == '-')) {
        start.negative = text[start.next] == '-';
        ++start.next;
    }
    return start;
}

} // namespace morvellan::detail

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the decimal parse never crashes, agrees with the C library's correctly rounded
// strtold where both read the text, and its figure text reads back to the same 15 digits.

#include "arithmetic/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace morvellan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const char separator = data[0] % 2 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Extended value = 0;
    try {
        value = ParseDecimal(text, separator);
    } catch (const Failure& failure) {
        // the message quotes the text; a text with a NUL in it ends the C string early
        const std::string expected = "'" + text + "' is not a valid floating point value";
        if (text.find('\0') == std::string::npos ? failure.what() != expected : failure.what()[0] != '\'') {
            std::abort(); // the only failure the parse may raise is its own
        }
        return 0;
    }
    if (IsNaN(value)) {
        std::abort();
    }
#if !defined(MORVELLAN_EMULATED_EXTENDED)
    if (separator == '.' && text.find_first_of("0123456789") != std::string::npos &&
        text.find('\0') == std::string::npos) {
        std::string c = text; // strtold reads the same syntax once the trailing blanks are gone
        c.erase(c.find_last_not_of(' ') + 1);
        char* end = nullptr;
        const long double reference = std::strtold(c.c_str(), &end);
        const bool subnormal = reference != 0 && std::fabs(reference) < 3.3621031431120935063e-4932L;
        if (end == c.c_str() + c.size() && !subnormal && reference != value) {
            std::abort();
        }
    }
#endif
    const std::string figure = FormatFigure(value, separator);
    if (!IsInf(value)) {
        if (FormatFigure(ParseDecimal(figure, separator), separator) != figure) {
            std::abort(); // the 15-digit text of a value reads back to the same text
        }
    }
    return 0;
}

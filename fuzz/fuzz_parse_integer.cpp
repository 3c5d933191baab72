// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the integer parse never crashes, fails only with its own message, and agrees
// with a plain reading of the decimal form.

#include "arithmetic/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace morvellan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t value = 0;
    try {
        value = ParseInteger(text);
    } catch (const Failure& failure) {
        // the message quotes the text; a text with a NUL in it ends the C string early
        const std::string expected = "'" + text + "' is not a valid integer value";
        if (text.find('\0') == std::string::npos ? failure.what() != expected : failure.what()[0] != '\'') {
            std::abort();
        }
        return 0;
    }
    // a decimal text that was accepted reads the same through strtoll
    const std::size_t start = text.find_first_not_of(' ');
    const bool hexadecimal = text.find_first_of("$xX") != std::string::npos;
    if (!hexadecimal && text.find('\0') == std::string::npos) {
        const long long reference = std::strtoll(text.c_str() + start, nullptr, 10);
        if (reference != value) {
            std::abort();
        }
    }
    if (std::to_string(value) != FormatFigure(value, '.')) {
        std::abort(); // an integer's figure text is its plain digits
    }
    return 0;
}

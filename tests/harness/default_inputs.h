// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arithmetic/size_arithmetic.h"

namespace morvellan::testing {

// The window's default fields: 90 minutes at 6,000,000 bit/s with one 224 kbit/s track on one 4460 MB disc.
inline SizeInputs DefaultInputs()
{
    SizeInputs in;
    in.L = 90;
    in.V = 6000000;
    in.A1 = 224;
    in.M = 4460;
    in.D = 1;
    return in;
}

} // namespace morvellan::testing

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace morvellan {

// How high the tool's own title strip is, above the form, where the desktop draws no title bar.
inline constexpr int kTitleStripHeight = 24;

} // namespace morvellan

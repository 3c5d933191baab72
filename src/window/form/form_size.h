// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

namespace morvellan {

// The form's fixed size: the window's own area, below any title bar.
inline constexpr QSize kFormSize(481, 354);

} // namespace morvellan

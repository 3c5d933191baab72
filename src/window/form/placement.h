// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace morvellan {

// Places a top-level window once: centred on the free area of its screen before it is first mapped,
// and, once a window manager has framed it, centred once more with its frame, if that comes soon and
// the window is still where it was put. After that the window is the user's and the manager's.
// A window that is not top-level (inside the tool's own frame) is left alone.
void PlaceOnceOnScreen(QWidget& window);

// How soon after showing the frame must come for the window to be centred once more with it.
inline constexpr int kPlacedWithinMs = 3000;

} // namespace morvellan

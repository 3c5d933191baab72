// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace morvellan {

// Places a top-level window once, as it is first shown: the whole window, with the frame a window
// manager puts around it, centred on the free area of its screen. On X11 the manager is asked for its
// frame before the window is mapped, so that the window shows centred and stays there; where the
// frame comes later than that answer, or changes, the window is centred again with it as soon as it
// comes, if it comes soon and the window is still where it was put. After that, and once the user or
// the manager has moved it, the window is theirs. A window that is not top-level (inside the tool's own
// frame) is left alone.
void PlaceOnceOnScreen(QWidget& window);

// How soon after showing the frame must come for the window to be centred once more with it.
inline constexpr int kPlacedWithinMs = 3000;

// How long the window waits, before it is first mapped, for the window manager to tell its frame.
inline constexpr int kFrameAnswerWithinMs = 200;

} // namespace morvellan

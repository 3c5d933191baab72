// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace morvellan {

// mutter under X11 may show a new framed window with its first paint lost, black but for what repaints
// by itself (the focused box), until something covers and uncovers it. The top-level WINDOW is painted
// once more, every widget in it, the first time it becomes the active window, framed and mapped by then.
void RepaintWhenFirstActive(QWidget& window);

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QScreen>
#include <QWidget>

namespace morvellan {

void CentreOnScreen(QWidget& window, const QScreen* screen)
{
    if (screen != nullptr) {
        QRect frame = window.frameGeometry(); // the window's own area until a window manager has framed it
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QScreen>
#include <QWidget>

namespace morvellan {

QRect CentredOnScreen(QSize size, const QScreen& screen)
{
    QRect centred(QPoint(), size);
    centred.moveCenter(screen.availableGeometry().center());
    return centred;
}

void CentreOnScreen(QWidget& window, const QScreen* screen)
{
    if (screen != nullptr) {
        // the window's own area until a window manager has framed it
        window.move(CentredOnScreen(window.frameGeometry().size(), *screen).topLeft());
    }
}

} // namespace morvellan

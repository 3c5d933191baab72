// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arithmetic/failure.h"
#include "platform.h"

#include <QClipboard>
#include <QGuiApplication>

namespace morvellan {

// Replaces what the desktop's clipboard holds, not X11's mouse selection, with the given text.
// Throws a Failure when Qt has no clipboard to offer.
void Platform::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        throw Failure("Cannot open clipboard");
    }
    clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace morvellan

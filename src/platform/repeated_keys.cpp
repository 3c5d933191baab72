// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "repeated_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace morvellan {

// Filters the key events of the whole program through the application object, which must therefore
// exist first. Genuine releases are noted and passed on; presses are checked against the last one.
RepeatedKeysIgnored::RepeatedKeysIgnored()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool RepeatedKeysIgnored::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            released_ = {key->key(), key->timestamp()};
        }
        return false;
    }
    // Key A released at 5000 and pressed at 5000 is swallowed; pressed at 5001 it passes.
    return key->isAutoRepeat() || (key->key() == released_.first && key->timestamp() == released_.second);
}

} // namespace morvellan

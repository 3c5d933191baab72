// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>

namespace morvellan {

// The character a key press types, as the key handlers see it: Enter is 13, Backspace 8, the
// shortcuts Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X are 1, 3, 22 and 24; 0 for keys that type nothing
// (arrows, Delete, function keys, anything with Alt).
inline char16_t TypedCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (modifiers & Qt::ControlModifier) {
        const int key = event.key();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char16_t>(key - Qt::Key_A + 1) : 0;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7f) {
        return text[0].unicode();
    }
    return 0;
}

} // namespace morvellan

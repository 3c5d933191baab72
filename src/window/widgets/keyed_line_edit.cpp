// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyed_line_edit.h"

#include "keyboard_focus.h"
#include "typed_key.h"

#include <QKeyEvent>

namespace morvellan {

KeyedLineEdit::KeyedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    TypeTextDroppedOn(*this, [this](QKeyEvent* key) { keyPressEvent(key); });
}

void KeyedLineEdit::keyPressEvent(QKeyEvent* event)
{
    char16_t character = TypedCharacter(*event);
    if (character != 0 && keyHandler) {
        // The handler gets the character by reference, but the line edit below gets the original
        // event: setting 0 drops the key, while putting another letter there does not change what
        // is typed.
        keyHandler(character);
        if (character == 0) {
            event->accept();
            return;
        }
    }
    // Tested after the handler, which therefore still sees Enter; QLineEdit does not, so
    // returnPressed is not raised.
    if (character == 13) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeyedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A read-only field takes no text, so nothing is passed on as typed keys.
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    TypeCommittedText(
        *event, [this](QInputMethodEvent* composing) { QLineEdit::inputMethodEvent(composing); },
        [this](QKeyEvent* key) { keyPressEvent(key); });
}

void KeyedLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SelectAllUnlessClicked(*event, *this);
}

void KeyedLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a popup or switching windows does not raise focusLeft.
    if (LeavesForAnotherControl(*event)) {
        emit focusLeft();
    }
}

} // namespace morvellan

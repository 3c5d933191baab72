// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include <functional>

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

// Text that comes other than by keys, an input method's commit or a drop, typed a character at a time:
// PRESS gets one key press for each, and the box's key handler, filter and completion act on it as on a
// key. (A dead key, a compose sequence, IBus and fcitx all commit their text this way.)
template <typename Press> void TypeEachCharacter(const QString& text, Press&& press)
{
    for (const QChar character : text) {
        const int key = character.unicode() < 0x80 && character.isLetterOrNumber() ? character.toUpper().unicode()
                                                                                   : int(Qt::Key_unknown);
        QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        press(&typed);
    }
}

// An input method's event with its commit typed through PRESS; what it is still composing goes to
// the box's own handling (COMPOSE), which shows it until it is committed.
template <typename Compose, typename Press>
void TypeCommittedText(QInputMethodEvent& event, Compose&& compose, Press&& press)
{
    QInputMethodEvent composing(event.preeditString(), event.attributes());
    compose(&composing);
    TypeEachCharacter(event.commitString(), press);
    event.accept();
}

// Text dropped on a box's text FIELD from elsewhere goes to the caret where it was dropped and is typed
// there through PRESS. (A text moved within the field was typed already.)
inline void TypeTextDroppedOn(QLineEdit& field, const std::function<void(QKeyEvent*)>& press)
{
    class DropTyper final : public QObject {
    public:
        DropTyper(QLineEdit& field, const std::function<void(QKeyEvent*)>& press)
            : QObject(&field)
            , field_(field)
            , press_(press)
        {
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Drop) {
                return false;
            }
            auto& drop = *static_cast<QDropEvent*>(event);
            if (field_.isReadOnly() || !drop.mimeData()->hasText() || drop.source() == &field_) {
                return false;
            }
            field_.deselect();
            field_.setCursorPosition(field_.cursorPositionAt(drop.position().toPoint()));
            TypeEachCharacter(drop.mimeData()->text(), press_);
            drop.acceptProposedAction();
            return true;
        }

    private:
        QLineEdit& field_;
        std::function<void(QKeyEvent*)> press_;
    };
    field.installEventFilter(new DropTyper(field, press));
}

} // namespace morvellan

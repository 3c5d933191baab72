// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

#include <functional>

namespace morvellan {

// A single-line text field whose typed characters pass a key handler first (those an input method
// commits or a drop brings too, a character at a time), that selects its whole
// text when it gets the focus other than by a mouse click, and that tells when the focus moves to
// another control of the window.
class KeyedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit KeyedLineEdit(QWidget* parent = nullptr);

    // Sees every typed character before the field does; setting it to 0 discards it.
    std::function<void(char16_t&)> keyHandler;

    // Raises focusLeft for a focus move that Qt made silently: it tells a box nothing when the focus
    // moves while its window is not the active one.
    void tellFocusLeft() { emit focusLeft(); }

signals:
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace morvellan

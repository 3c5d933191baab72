// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractSpinBox>

namespace morvellan {

// The disc-count box: its value is its one-character text read as an integer (1 when it is not
// one). Digits, "+", "-" and the decimal separator may be typed, anything else is refused with a
// beep (an input method's commit and a drop are typed a character at a time); the arrows step within
// 1 ... 9; leaving the box with a value outside 1 ... 9 sets it to 1.
// valueChanged is raised on every change of the text. The wheel steps it only while it has the focus
// (keyboard_focus.h).
class DiscCountSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    // read by assistive technology, under the names Qt's own spin boxes use
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)
    Q_PROPERTY(int stepSize READ stepSize CONSTANT)

public:
    explicit DiscCountSpinBox(QWidget* parent = nullptr);

    int value() const;
    static constexpr int minimum() { return 1; }
    static constexpr int maximum() { return 9; }
    static constexpr int stepSize() { return 1; }
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void valueChanged();

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool accepts(QChar c) const;
};

} // namespace morvellan

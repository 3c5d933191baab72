// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "disc_count_spin_box.h"

#include "arithmetic/failure.h"
#include "arithmetic/number_text.h"
#include "keyboard_focus.h"
#include "typed_key.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

namespace morvellan {

namespace {

constexpr int kMinimum = DiscCountSpinBox::minimum();
constexpr int kMaximum = DiscCountSpinBox::maximum();

// Turns the Failure that ParseInteger throws into a plain false. On false, value keeps what the
// caller put in it, as the assignment is never reached.
bool ReadInteger(const QString& text, int& value)
{
    try {
        value = ParseInteger(text.toStdString());
        return true;
    } catch (const Failure&) {
        return false;
    }
}

} // namespace

DiscCountSpinBox::DiscCountSpinBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // The limit holds for setText too: "12" would be cut to "1".
    lineEdit()->setMaxLength(1);
    TurnByTheWheelOnlyWithFocus(*this);
    // Set before the connect below, so this first text raises no valueChanged.
    lineEdit()->setText(QStringLiteral("1"));
    TypeTextDroppedOn(*lineEdit(), [this](QKeyEvent* key) { keyPressEvent(key); });
    connect(lineEdit(), &QLineEdit::textChanged, this, &DiscCountSpinBox::valueChanged);
}

int DiscCountSpinBox::value() const
{
    int value = kMinimum;
    // Not limited to the range: a typed 0 is reported as 0 until a step or the loss of focus
    // corrects it.
    return ReadInteger(lineEdit()->text(), value) ? value : kMinimum;
}

void DiscCountSpinBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void DiscCountSpinBox::stepBy(int steps)
{
    // Text that is no integer counts as 1, so one step up from it gives 2. At 9, a step up makes
    // 10, which is clamped back to 9, and the text is left as it is.
    const int target = std::clamp(value() + steps, kMinimum, kMaximum);
    const QString text = QString::number(target);
    if (text != lineEdit()->text()) {
        lineEdit()->setText(text);
    }
    // With the text selected, the next typed digit replaces it; keyPressEvent would otherwise
    // refuse it in a full box.
    lineEdit()->selectAll();
}

bool DiscCountSpinBox::accepts(QChar c) const
{
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || QString(c) == locale().decimalPoint();
}

QValidator::State DiscCountSpinBox::validate(QString& input, int&) const
{
    // Empty text passes, so the box can be cleared before a new digit is typed. A lone "+" passes
    // as well, though it is no number yet.
    if (input.size() > 1 || (input.size() == 1 && !accepts(input[0]))) {
        return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled DiscCountSpinBox::stepEnabled() const
{
    // Both directions stay enabled even at 1 and 9; stepBy does the limiting.
    return StepUpEnabled | StepDownEnabled;
}

void DiscCountSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->accept(); // only single steps
        return;
    }
    const char16_t character = TypedCharacter(*event);
    // Enter is the one control character not handed to the base class here; it falls through to
    // the beep below.
    if (character == 0 || (character < 0x20 && character != 13)) {
        QAbstractSpinBox::keyPressEvent(event); // arrows, Delete, Backspace, the editing shortcuts
        return;
    }
    // The box holds one character, so a new one fits only in place of a selection or in an empty
    // field.
    const bool roomForIt = lineEdit()->hasSelectedText() || lineEdit()->text().isEmpty();
    if (character == 13 || !accepts(QChar(character)) || !roomForIt) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool DiscCountSpinBox::event(QEvent* event)
{
    if (event->type() == QEvent::InputMethod) { // QAbstractSpinBox hands it to its field unseen
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    return QAbstractSpinBox::event(event);
}

void DiscCountSpinBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed characters come back through keyPressEvent, so they meet the same checks and the
    // same beep as typed ones.
    TypeCommittedText(
        *event, [this](QInputMethodEvent* composing) { QAbstractSpinBox::inputMethodEvent(composing); },
        [this](QKeyEvent* key) { keyPressEvent(key); });
}

void DiscCountSpinBox::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    SelectAllUnlessClicked(*event, *lineEdit());
}

void DiscCountSpinBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    if (!LeavesForAnotherControl(*event)) {
        return; // a dialog, a popup or another window in front: the typed value still counts as it is
    }
    int current = 0;
    // Only a readable number out of range is rewritten: "0" becomes "1", which raises
    // valueChanged. Unreadable text stays on show, while value() already reports 1 for it.
    if (ReadInteger(lineEdit()->text(), current) && (current < kMinimum || current > kMaximum)) {
        lineEdit()->setText(QString::number(kMinimum));
    }
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "completing_combo_box.h"

#include "keyboard_focus.h"
#include "typed_key.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QWheelEvent>

#include <cstdlib>

namespace morvellan {

namespace {

// Narrows the arrow button of an editable box, and widens its text field by as much, to the width the
// arrow has at 96 DPI. The window is left to right only, so the arrow is at the right end.
class ArrowAt96Dpi final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox || widget == nullptr || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) {
            return rect;
        }
        const int arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width();
        const int extra = arrow - qRound(arrow * 96.0 / widget->logicalDpiX());
        if (extra > 0) {
            if (part == SC_ComboBoxArrow) {
                rect.setLeft(rect.left() + extra);
            } else {
                rect.setRight(rect.right() + extra);
            }
        }
        return rect;
    }
};

// Never completes anything: it only stands in while a box takes its line edit. Made once, with no model.
QCompleter* PlaceholderCompleter()
{
    static QPointer<QCompleter> placeholder;
    if (placeholder == nullptr) {
        placeholder = new QCompleter(QCoreApplication::instance());
    }
    return placeholder;
}

} // namespace

void CompletingComboBox::keepArrowWidthOf96Dpi(const QList<CompletingComboBox*>& boxes, QObject* owner)
{
    if (boxes.isEmpty() || boxes.front()->logicalDpiX() <= 96) {
        return; // nothing is widened; no style of our own to load
    }
    auto* style = new ArrowAt96Dpi;
    style->setParent(owner);
    for (CompletingComboBox* box : boxes) {
        box->setStyle(style);
    }
}

CompletingComboBox::CompletingComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Editable, with the completion of our own instead of the completer Qt gives an editable box. Qt
    // makes that completer, with a model of its own, for every line edit that comes without one; a line
    // edit that comes with the one placeholder shared by every box is spared it, and then has none.
    auto* edit = new QLineEdit(this);
    edit->setCompleter(PlaceholderCompleter());
    setLineEdit(edit);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    TypeTextDroppedOn(*lineEdit(), [this](QKeyEvent* key) { keyPressEvent(key); });
    setMaxVisibleItems(8);
    TurnByTheWheelOnlyWithFocus(*this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!ownEdit_) {
            current_ = -1;
            emit userTextChanged(); // Delete, or a cut or paste from the context menu
        }
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        current_ = index; // picked from the open list
        emit entryChosen();
    });
}

void CompletingComboBox::setEntries(const QStringList& entries, int current)
{
    clear();
    addItems(entries);
    setCurrentIndex(current);
    current_ = current;
}

void CompletingComboBox::setBold()
{
    bold_ = true;
    QFont font = lineEdit()->font();
    font.setBold(true);
    lineEdit()->setFont(font);
}

void CompletingComboBox::showPopup()
{
    if (bold_ && !view()->font().bold()) {
        QFont font = view()->font();
        font.setBold(true);
        view()->setFont(font);
    }
    QComboBox::showPopup();
}

QString CompletingComboBox::text() const
{
    return lineEdit()->text();
}

void CompletingComboBox::setTextByProgram(const QString& text)
{
    ownEdit_ = true;
    lineEdit()->setText(text);
    ownEdit_ = false;
    current_ = findText(text, Qt::MatchExactly);
}

int CompletingComboBox::findEntryStartingWith(const QString& prefix) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

void CompletingComboBox::keyPressEvent(QKeyEvent* event)
{
    char16_t character = TypedCharacter(*event);
    if (character == 0) {
        const bool plainArrow = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
                                !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
        if (plainArrow && !view()->isVisible()) {
            step(event->key() == Qt::Key_Down ? 1 : -1);
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
        return;
    }
    if (keyHandler) {
        keyHandler(character);
    }
    if (character == 0) {
        event->accept();
        return;
    }
    typeCharacter(character, event);
}

void CompletingComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    TypeCommittedText(
        *event, [this](QInputMethodEvent* composing) { QComboBox::inputMethodEvent(composing); },
        [this](QKeyEvent* key) { keyPressEvent(key); });
}

void CompletingComboBox::typeCharacter(char16_t character, QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    event->accept();
    if (character == 8) {
        const QString before = edit->text();
        ownEdit_ = true;
        edit->backspace(); // the selection, or else the character before the caret
        ownEdit_ = false;
        current_ = -1;
        if (edit->text() != before) {
            emit userTextChanged();
        }
        return;
    }
    if (character == 13 || character == 27) {
        return; // Enter must not add the text to the list
    }
    if (character < 0x20) {
        QComboBox::keyPressEvent(event); // the editing shortcuts, as the line edit does them
        return;
    }
    const QString text = edit->text();
    const QString search = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + QChar(character);
    const int entry = findEntryStartingWith(search);
    if (entry < 0) {
        ownEdit_ = true;
        edit->insert(QString(QChar(character)));
        ownEdit_ = false;
        current_ = -1;
        emit userTextChanged();
        return;
    }
    const bool changed = entry != current_;
    ownEdit_ = true;
    if (currentIndex() != entry) {
        setCurrentIndex(entry);
    }
    edit->setText(search + itemText(entry).mid(search.size()));
    edit->setSelection(static_cast<int>(search.size()), static_cast<int>(edit->text().size() - search.size()));
    ownEdit_ = false;
    current_ = entry;
    if (changed) {
        emit entryChosen();
    }
}

void CompletingComboBox::step(int direction)
{
    const int next = current_ < 0 ? 0 : current_ + direction;
    if (next < 0 || next >= count()) {
        return;
    }
    choose(next);
}

void CompletingComboBox::choose(int index)
{
    ownEdit_ = true;
    setCurrentIndex(index);
    lineEdit()->setText(itemText(index));
    lineEdit()->selectAll();
    ownEdit_ = false;
    current_ = index;
    emit entryChosen();
}

void CompletingComboBox::wheelEvent(QWheelEvent* event)
{
    const auto* list = findChild<QAbstractItemView*>(); // made at the first opening, not before
    if (list != nullptr && list->isVisible()) {
        event->ignore(); // the open list scrolls itself
        return;
    }
    event->accept();
    // The whole notches are taken before stepping: each step recomputes, and the next notch, waiting
    // in the queue, runs inside that recompute.
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    for (int i = 0; i < std::abs(notches); ++i) {
        step(notches > 0 ? -1 : 1); // away from the user: the previous entry, like Up
    }
}

void CompletingComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    SelectAllUnlessClicked(*event, *lineEdit());
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

#include <functional>

namespace morvellan {

// An editable drop-down box with the tool's own automatic completion, for typed characters and for
// those an input method commits or a drop brings, a character at a time:
// - a typed character extends the text before the selection; the first entry, in list order and
//   regardless of case, that begins with it becomes current, its rest shown selected, and
//   entryChosen is raised only when that entry was not current already;
// - a character that begins no entry is typed as usual and raises userTextChanged, as do Backspace,
//   Delete, cut and paste; the program's own writes raise nothing;
// - Up and Down in a closed box step to the previous or next entry, which counts as choosing it; so
//   does the wheel, but only over the box that has the focus (keyboard_focus.h).
class CompletingComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CompletingComboBox(QWidget* parent = nullptr);

    // Sees every typed character before the box does; setting it to 0 discards it.
    std::function<void(char16_t&)> keyHandler;

    void setEntries(const QStringList& entries, int current);

    // The window is laid out and its fonts sized in pixels, but a style widens a box's arrow button with
    // the font DPI: at 144 DPI the media box's field is too narrow for "4460". The boxes keep the arrow
    // width they have at 96 DPI; the style that does it belongs to owner, which must outlive the boxes.
    static void keepArrowWidthOf96Dpi(const QList<CompletingComboBox*>& boxes, QObject* owner);

    // Bold text in the box and in its list. The list takes it when it first opens: a font given to the
    // box itself would make Qt build the list, a view with scroll bars, at once.
    void setBold();
    void showPopup() override;
    QString text() const;
    void setTextByProgram(const QString& text); // raises no event
    int currentEntry() const { return current_; }

signals:
    void entryChosen();
    void userTextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void typeCharacter(char16_t character, QKeyEvent* event);
    void step(int direction);
    void choose(int index);
    int findEntryStartingWith(const QString& prefix) const;

    int current_ = -1; // the current entry, -1 when the text was edited away from every entry
    int wheelAngle_ = 0; // wheel turn not yet a whole step, in eighths of a degree
    bool ownEdit_ = false; // the box itself is changing the text: the line edit's edit signal is not the user's
    bool bold_ = false;
};

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace morvellan {

// A box that gets the focus other than by a mouse click in it selects its whole text.
inline void SelectAllUnlessClicked(const QFocusEvent& event, QLineEdit& edit)
{
    if (event.reason() != Qt::MouseFocusReason) {
        edit.selectAll();
    }
}

// The focus leaves a box for another control of the window, by Tab, a click or the program; a dialog,
// a popup or another window coming to the front is not leaving it.
inline bool LeavesForAnotherControl(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

// The wheel turns a box only while the box has the keyboard focus, and never gives it the focus:
// scrolling past the window changes nothing, and the wheel goes on to what lies under the box.
inline void TurnByTheWheelOnlyWithFocus(QWidget& box)
{
    class WheelOnlyWithFocus final : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) {
                return false;
            }
            event->ignore(); // on to the box's parent
            return true;
        }
    };
    box.setFocusPolicy(Qt::StrongFocus);
    box.installEventFilter(new WheelOnlyWithFocus(&box));
}

} // namespace morvellan

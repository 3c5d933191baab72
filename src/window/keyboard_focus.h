// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusEvent>
#include <QLineEdit>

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

} // namespace morvellan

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

} // namespace morvellan

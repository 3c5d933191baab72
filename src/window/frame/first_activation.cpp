// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "first_activation.h"

#include <QEvent>
#include <QWidget>

namespace morvellan {

namespace {

class RepaintOnFirstActivation final : public QObject {
public:
    explicit RepaintOnFirstActivation(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::WindowActivate) {
            window_.removeEventFilter(this);
            // every widget in it: the window's own update repaints only what its opaque children leave
            // uncovered, taking their pixels to be still on the screen
            window_.update();
            for (QWidget* child : window_.findChildren<QWidget*>()) {
                child->update();
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void RepaintWhenFirstActive(QWidget& window)
{
    new RepaintOnFirstActivation(window);
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "platform/platform.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace morvellan {

namespace {

class OneTimePlacement final : public QObject {
public:
    explicit OneTimePlacement(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && state_ == State::NotYetShown && !event->spontaneous() &&
            window_.isWindow()) {
            // Placed once, before it is mapped; its frame is not known yet, so its own area is centred.
            CentreOnScreen(window_, window_.screen());
            placedAt_ = window_.geometry().topLeft();
            state_ = State::AwaitingFrame;
            shownFor_.start();
        } else if (state_ == State::AwaitingFrame &&
                   (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
            placeWithFrame();
        }
        return false;
    }

private:
    void placeWithFrame()
    {
        // A window manager frames the window around the place it was given, or places it itself. Once
        // the frame is known, and only if the window is still where the program put it, the whole
        // framed window is centred, once, and only soon after showing. A window nothing frames (no
        // window manager) is left where it was placed.
        if (shownFor_.elapsed() > kPlacedWithinMs || window_.geometry().topLeft() != placedAt_) {
            state_ = State::Done; // too late, or placed by someone else: not fought
            return;
        }
        if (window_.frameGeometry() == window_.geometry()) {
            return; // not framed yet
        }
        state_ = State::Done;
        CentreOnScreen(window_, window_.screen());
    }

    enum class State { NotYetShown, AwaitingFrame, Done };
    QWidget& window_;
    State state_ = State::NotYetShown;
    QPoint placedAt_; // where the window was put before it was shown
    QElapsedTimer shownFor_; // since it was first shown
};

} // namespace

void PlaceOnceOnScreen(QWidget& window)
{
    new OneTimePlacement(window);
}

} // namespace morvellan

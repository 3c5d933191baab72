// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "platform/x11_frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <memory>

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
        // the show event comes before the window is mapped, and the native window exists by then
        if (event->type() == QEvent::Show && !shown_ && !event->spontaneous() && window_.isWindow()) {
            shown_ = true;
            window_.removeEventFilter(this);
            placeOnShow();
        }
        return false;
    }

private:
    void placeOnShow()
    {
        if (!OnX11()) {
            centreWithFrame(QMargins()); // a Wayland compositor places windows itself
            return;
        }
        frame_ = AskForFrameExtents(window_, kFrameAnswerWithinMs).value_or(QMargins());
        centreWithFrame(frame_);
        shownFor_.start();
        watch_ = std::make_unique<FrameExtentsWatch>(window_, [this](QMargins frame) { frameSet(frame); });
    }

    // The manager has set the window's frame: later than its answer before mapping, or another one. The
    // window is centred again with it, only soon after showing and only if it is still where it was put:
    // a window that the user or the manager has moved is theirs.
    void frameSet(QMargins frame)
    {
        if (settled_ || frame == frame_) {
            return;
        }
        if (shownFor_.elapsed() > kPlacedWithinMs || window_.geometry().topLeft() != placedAt_) {
            settled_ = true;
            return;
        }
        frame_ = frame;
        centreWithFrame(frame);
    }

    void centreWithFrame(QMargins frame)
    {
        const QScreen* screen = window_.screen();
        if (screen == nullptr) {
            return;
        }
        QRect framed(QPoint(), window_.size().grownBy(frame));
        framed.moveCenter(screen->availableGeometry().center());
        // the window's own area, where Qt's idea of the frame plays no part
        placedAt_ = framed.topLeft() + QPoint(frame.left(), frame.top());
        window_.setGeometry(QRect(placedAt_, window_.size()));
    }

    QWidget& window_;
    bool shown_ = false;
    bool settled_ = false; // the window is the user's and the manager's
    QMargins frame_; // the frame it was last centred with
    QPoint placedAt_; // where its own area was last put
    QElapsedTimer shownFor_;
    std::unique_ptr<FrameExtentsWatch> watch_;
};

} // namespace

void PlaceOnceOnScreen(QWidget& window)
{
    new OneTimePlacement(window);
}

} // namespace morvellan

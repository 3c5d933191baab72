// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "platform/platform.h"
#include "platform/x11_frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <optional>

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
        // the show event comes before the window is mapped, and the native window exists by then; the
        // first one places the window, and the filter goes with it
        if (event->type() == QEvent::Show && !event->spontaneous() && window_.isWindow()) {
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
        const std::optional<QMargins> told = AskForFrameExtents(window_, kFrameAnswerWithinMs);
        framed_ = told.has_value();
        frame_ = told.value_or(QMargins());
        centreWithFrame(frame_);
        shownFor_.start();
        watch_ = std::make_unique<FrameExtentsWatch>(
            window_, FrameExtentsWatch::Handlers{[this](QMargins frame) { frameSet(frame); },
                                                 [this](QPoint at) { placedByManager(at); }});
    }

    // The manager has set the window's frame: later than its answer before mapping, or another one. The
    // window is centred again with it, only soon after showing and only if it is still where it was put:
    // a window that the user or the manager has moved is theirs. A manager that makes a frame taller
    // keeps either the window's own area or the frame where they were.
    void frameSet(QMargins frame)
    {
        if (settled_ || frame == frame_) {
            framed_ = framed_ || frame != QMargins(); // a manager may set an empty frame before its own
            return;
        }
        const QPoint corner(frame.left(), frame.top()), wasCorner(frame_.left(), frame_.top());
        const bool moved = placedByManagerAt_ && *placedByManagerAt_ != placedAt_ &&
                           *placedByManagerAt_ - corner != placedAt_ - wasCorner;
        if (shownFor_.elapsed() > kPlacedWithinMs || moved) {
            settled_ = true;
            return;
        }
        framed_ = true;
        frame_ = frame;
        centreWithFrame(frame);
    }

    // The manager's word of where the window is. Before the window has a frame only its place inside
    // the frame being built may be meant (openbox says so now and then), and nobody can have dragged
    // it yet, so only what the manager says once it has framed the window counts.
    void placedByManager(QPoint at)
    {
        if (framed_) {
            placedByManagerAt_ = at;
        }
    }

    void centreWithFrame(QMargins frame)
    {
        const QScreen* screen = window_.screen();
        if (screen == nullptr) {
            return;
        }
        // the window's own area, where Qt's idea of the frame plays no part
        placedAt_ =
            CentredOnScreen(window_.size().grownBy(frame), *screen).topLeft() + QPoint(frame.left(), frame.top());
        window_.setGeometry(QRect(placedAt_, window_.size()));
    }

    QWidget& window_;
    bool settled_ = false; // the window is the user's and the manager's
    bool framed_ = false; // the manager has told the frame, before mapping or since
    QMargins frame_; // the frame it was last centred with
    QPoint placedAt_; // where its own area was last put
    std::optional<QPoint> placedByManagerAt_; // where the manager last said it is, once it has said
    QElapsedTimer shownFor_;
    std::unique_ptr<FrameExtentsWatch> watch_;
};

} // namespace

void PlaceOnceOnScreen(QWidget& window)
{
    new OneTimePlacement(window);
}

} // namespace morvellan

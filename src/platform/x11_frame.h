// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frame an X11 window manager puts around a top-level window, as the X server has it. Qt's own
// idea of the frame (frameGeometry()) is read when Qt hears of a reparenting and may be read before the
// manager has built its frame, or never brought up to date; the manager's _NET_FRAME_EXTENTS is what
// the user sees.

#include <QMargins>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace morvellan {

// Whether the program runs on X11 (the xcb platform), where window managers frame windows.
bool OnX11();

// Asks the window manager, before a window is first mapped, for the frame it will give it (EWMH's
// _NET_REQUEST_FRAME_EXTENTS), and waits for the answer at most the given time. Nothing when the
// manager does not offer that, there is none, or it did not answer in time. In Qt's pixels.
std::optional<QMargins> AskForFrameExtents(QWidget& window, int timeoutMs);

// Tells each time the window manager sets or changes the frame of a window (its _NET_FRAME_EXTENTS),
// and each time it tells the window where it has put it (ICCCM's synthetic ConfigureNotify, in root
// coordinates: Qt's idea of the place follows every notice, among them, for a moment while the manager
// frames the window, its place inside the frame). In Qt's pixels, until the watch is destroyed.
class FrameExtentsWatch {
public:
    struct Handlers {
        std::function<void(QMargins)> framed;
        std::function<void(QPoint)> placed; // the window's own area's top-left corner on the screen
    };
    FrameExtentsWatch(QWidget& window, Handlers handlers);
    ~FrameExtentsWatch();
    FrameExtentsWatch(const FrameExtentsWatch&) = delete;
    FrameExtentsWatch& operator=(const FrameExtentsWatch&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace morvellan

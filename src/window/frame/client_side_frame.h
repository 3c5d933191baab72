// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "title_strip.h"

#include <QWidget>

#include <memory>

namespace morvellan {

// A window that frames one fixed-size content window with the title strip above it, for a desktop
// where Qt would otherwise draw a title bar with a maximise button of its own. The window keeps its
// size: a compositor that maximises it (the protocol then demands the whole area) has it back at its
// own size at once.
class ClientSideFrame : public QWidget {
    Q_OBJECT

public:
    explicit ClientSideFrame(std::unique_ptr<QWidget> content);

    TitleStrip* titleStrip() const { return strip_; }

    // True where Qt would draw the title bar itself: under a Wayland compositor that draws none
    // (title_bars.h).
    static bool Wanted();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void backToOwnSize();

    TitleStrip* strip_;
    QSize ownSize_;
};

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

class QIcon;
class QLabel;
class QToolButton;

namespace morvellan {

// The tool's own title bar, for a desktop where the window draws its title bar itself: the
// window's icon, which opens the system menu, its title, and the minimise and close buttons; no
// maximise. Dragging it moves the window; a double click does nothing.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 24;

    explicit TitleStrip(QWidget* parent = nullptr);

    void showSystemMenu(const QPoint& where);
    void showTitle(const QString& title, const QIcon& icon);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* icon_;
    QLabel* title_;
    QToolButton* minimise_;
    QToolButton* close_;
};

// A window that frames one fixed-size content window with the title strip above it, for a desktop
// where Qt would otherwise draw a title bar with a maximise button of its own. The window keeps its
// size: a compositor that maximises it (the protocol then demands the whole area) has it back at its
// own size at once.
class ClientSideFrame : public QWidget {
    Q_OBJECT

public:
    explicit ClientSideFrame(std::unique_ptr<QWidget> content);

    TitleStrip* titleStrip() const { return strip_; }
    QSize ownSize() const { return ownSize_; }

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

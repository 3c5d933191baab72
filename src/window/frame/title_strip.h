// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "title_strip_height.h"

#include <QWidget>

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
    static constexpr int kHeight = kTitleStripHeight;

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

} // namespace morvellan

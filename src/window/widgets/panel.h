// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPainter>

namespace morvellan {

// A panel: a raised one-pixel bevel in the button face with its caption on one line, centred.
class Panel : public QFrame {
public:
    Panel(const QString& caption, QWidget* parent)
        : QFrame(parent)
        , caption_(caption)
    {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (!caption_.isEmpty()) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
        }
    }

private:
    QString caption_;
};

} // namespace morvellan

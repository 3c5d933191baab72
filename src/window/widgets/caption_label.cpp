// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

namespace morvellan {

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
    , caption_(caption)
{
    caption_.setTextFormat(Qt::PlainText);
    caption_.setPerformanceHint(QStaticText::AggressiveCaching);
}

const QStaticText& CaptionLabel::laidOut() const
{
    if (!laidOut_ || caption_.text() != text()) {
        caption_.setText(text());
        caption_.prepare(QTransform(), font());
        laidOut_ = true;
    }
    return caption_;
}

QSize CaptionLabel::sizeHint() const
{
    const QSizeF size = laidOut().size();
    return {qCeil(size.width()), qCeil(size.height())};
}

void CaptionLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        laidOut_ = false;
    }
    QLabel::changeEvent(event);
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    if (!isEnabled() || frameShape() != QFrame::NoFrame) {
        QLabel::paintEvent(event); // the style's way of greying a caption out, and the frame
        return;
    }
    QStyleOption option;
    option.initFrom(this); // the colours of the window's state, active or not, as a plain label takes them
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QStaticText& caption = laidOut();
    const QRect area = contentsRect();
    painter.drawStaticText(QPointF(area.x(), area.y() + (area.height() - caption.size().height()) / 2), caption);
}

} // namespace morvellan

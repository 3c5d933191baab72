// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pie_gauge.h"

#include "cycle/recompute_cycle.h"
#include "readable_colours.h"

#include <QPainter>

namespace morvellan {

PieGauge::PieGauge(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

int PieGauge::percent() const
{
    return GaugePercent(progress_, maximum_);
}

bool PieGauge::changePercent(const std::function<void()>& change)
{
    const int before = percent();
    change();
    progress_ = std::clamp(progress_, 0, std::max(maximum_, 0));
    if (percent() == before) {
        return false;
    }
    emit percentChanged();
    return true;
}

void PieGauge::setMaximum(int maximum)
{
    if (changePercent([&] { maximum_ = maximum; })) {
        update(); // the progress that follows paints it
    }
}

void PieGauge::setProgress(int progress)
{
    // Painted at once, so that a cycle visibly empties the pie and fills it again; only when the shown
    // percentage changes, so at most about a hundred paints whatever the total.
    if (changePercent([&] { progress_ = progress; })) {
        repaint();
    }
}

void PieGauge::setForeColour(const QColor& colour)
{
    if (colour != fore_) {
        fore_ = colour;
        update();
    }
}

void PieGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // On a light desktop all in the fore colour itself. On a dark one the sector reads against the
    // disc and the outline against the window, so that a full pie still stands out from the window.
    const QColor sector = ReadableOn(fore_, back_);
    const QColor outline = ReadableOn(fore_, palette().color(QPalette::Button));
    painter.setPen(QPen(outline, 1));
    painter.setBrush(back_);
    painter.drawEllipse(disc);
    if (percent() >= 1) {
        painter.setPen(QPen(sector, 1));
        painter.setBrush(sector);
        painter.drawPie(disc, 90 * 16, sectorSpan());
        if (outline != sector) { // the sector's edge covered the outline: drawn again, wide enough to show whole
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(outline, 2));
            painter.drawEllipse(disc);
        }
    }
    if (!textCovered_) {
        painter.setPen(sector);
        painter.setFont(textFont());
        painter.drawText(textRect(), Qt::AlignCenter, QString::number(percent()) + QLatin1Char('%'));
    }
}

QFont PieGauge::textFont() const
{
    QFont small = font();
    small.setPixelSize(9);
    return small;
}

QRect PieGauge::textRect() const
{
    const QFontMetrics metrics(textFont());
    QRect area(0, 0, metrics.horizontalAdvance(QStringLiteral("100%")), metrics.height());
    area.moveCenter(rect().center());
    return area;
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace morvellan {

// A pie gauge: a disc in the back colour outlined in the fore colour, with a sector in the fore colour
// covering p % of it from 12 o'clock clockwise, p = trunc(100 * progress / maximum). A new progress is
// painted at once, but only when p changes. The progress is kept within 0 ... maximum.
class PieGauge : public QWidget {
    Q_OBJECT

public:
    explicit PieGauge(QWidget* parent = nullptr);

    int maximum() const { return maximum_; }
    QColor foreColour() const { return fore_; }
    int percent() const;

    // The sector in Qt's units (1/16 degree, negative is clockwise), starting at 90 degrees.
    int sectorSpan() const { return -percent() * 360 * 16 / 100; }

    // Where the gauge writes its own percentage: small and centred, so that a label can cover it.
    QRect textRect() const;
    // A gauge whose text a label covers leaves it unwritten: no font is loaded for what nobody sees.
    void setTextCovered(bool covered) { textCovered_ = covered; }

    void setMaximum(int maximum);
    void setProgress(int progress);
    void setForeColour(const QColor& colour);

    // The project's real fill, which may pass 100 %, and whether it is over the capacity: the pie
    // shows at most a full disc, a screen reader tells the truth.
    void setFill(int percent, bool overCapacity)
    {
        if (percent != fill_ || overCapacity != overCapacity_) {
            fill_ = percent;
            overCapacity_ = overCapacity;
            emit fillChanged();
        }
    }
    int fill() const { return fill_; }
    bool overCapacity() const { return overCapacity_; }

signals:
    void percentChanged(); // the shown percentage changed
    void fillChanged(); // the real fill or whether it is over the capacity changed

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    bool changePercent(const std::function<void()>& change); // true when the shown percentage changed

    int maximum_ = 100;
    int progress_ = 0;
    QColor fore_ = Qt::black;
    QColor back_ = Qt::white;
    int fill_ = 0;
    bool overCapacity_ = false;
    bool textCovered_ = false;
};

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QStaticText>

namespace morvellan {

// A label with a one-line caption: the caption is laid out once, for its size and for every paint, where a
// plain label lays it out again for each (a caption given anew is laid out anew). Drawn where and as a
// plain label draws it: left aligned, centred in height, in the text colour of its palette.
class CaptionLabel final : public QLabel {
    Q_OBJECT

public:
    CaptionLabel(const QString& caption, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QStaticText& laidOut() const;

    mutable QStaticText caption_;
    mutable bool laidOut_ = false;
};

} // namespace morvellan

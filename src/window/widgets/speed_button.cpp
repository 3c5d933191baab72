// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speed_button.h"

#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace morvellan {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent, Look look)
    : QToolButton(parent)
{
    setAutoRaise(look == Look::Flat);
    setText(caption);
    // Without a caption the button is icon only, so no room is kept for text beside the picture.
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // Empty when the caption marks no letter; "&Fit" gives Alt+F, and the shortcut below adds
    // Alt+Shift+F.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (!mnemonic.isEmpty()) {
        // Qt's mnemonic is Alt+letter; Alt+Shift+letter clicks it too
        auto* shifted = new QShortcut(QKeySequence(mnemonic[0].toCombined() | Qt::SHIFT), this);
        // Shows the button going down and up as a mouse click would, and emits the same signals.
        connect(shifted, &QShortcut::activated, this, [this] { animateClick(); });
    }
}

void SpeedButton::paintEvent(QPaintEvent* event)
{
    if (icon().isNull() || text().isEmpty()) {
        QToolButton::paintEvent(event); // a caption or a picture alone: the style centres it
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);

    // the border alone, then the picture and the caption side by side, the pair centred
    QStyleOptionToolButton border = option;
    // With text and icon emptied the style draws just the frame, still in the button's present
    // state (hovered, pressed, disabled).
    border.text.clear();
    border.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, border);

    const QSize picture = iconSize();
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    const int width = picture.width() + kSpacing + caption.width();
    // A button 100 wide with a 16 pixel picture and a 40 pixel caption: the pair takes 16 + 4 + 40
    // = 60 and starts at 20.
    QPoint origin((this->width() - width) / 2, 0);
    // A pressed or checked button moves picture and caption together by the style's own shift,
    // since both rectangles start from this origin.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        origin += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                         style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const QRect pictureRect(origin.x(), origin.y() + (height() - picture.height()) / 2, picture.width(),
                            picture.height());
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(pictureRect, icon().pixmap(picture, devicePixelRatio(), mode));
    // QRect::right() is the last column inside, hence the + 1: a picture at 20, 16 wide, ends at
    // 35 and the caption starts at 40.
    const QRect captionRect(pictureRect.right() + 1 + kSpacing, origin.y(), caption.width(), height());
    painter.drawItemText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

} // namespace morvellan

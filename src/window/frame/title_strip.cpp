// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "title_strip.h"

#include "window/accessibility/keyboard_reach.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace morvellan {

namespace {

// A flat button of the strip's height, named for a screen reader; the window's keys do its job, so the
// keyboard never reaches it.
QToolButton* MakeStripButton(QWidget* parent, const QString& name, const QString& spokenName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(spokenName);
    button->setAutoRaise(true);
    NeverReachedByKeyboard({button});
    button->setFixedSize(TitleStrip::kHeight - 4, TitleStrip::kHeight - 4);
    return button;
}

// The minimise and close buttons: the style's picture, and the spoken name as the tooltip.
QToolButton* MakeStripButton(QWidget* parent, QStyle::StandardPixmap picture, const QString& name,
                             const QString& spokenName)
{
    QToolButton* button = MakeStripButton(parent, name, spokenName);
    button->setToolTip(spokenName);
    button->setIcon(parent->style()->standardIcon(picture, nullptr, parent));
    return button;
}

} // namespace

TitleStrip::TitleStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleStrip"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    icon_ = MakeStripButton(this, QStringLiteral("SystemMenu"), QStringLiteral("Ponuka okna"));
    icon_->setIconSize(QSize(16, 16));
    icon_->move(2, 2);
    connect(icon_, &QToolButton::clicked, this, [this] { showSystemMenu(icon_->geometry().bottomLeft()); });
    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents); // a press on the title moves the window
    minimise_ = MakeStripButton(this, QStyle::SP_TitleBarMinButton, QStringLiteral("Minimize"),
                                QStringLiteral("Minimalizovať"));
    close_ = MakeStripButton(this, QStyle::SP_TitleBarCloseButton, QStringLiteral("Close"), QStringLiteral("Zavrieť"));
    connect(minimise_, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(close_, &QToolButton::clicked, this, [this] { window()->close(); });
}

void TitleStrip::showTitle(const QString& title, const QIcon& icon)
{
    title_->setText(title);
    icon_->setIcon(icon);
}

void TitleStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    title_->setGeometry(kHeight, 0, width() - 3 * kHeight, kHeight);
    close_->move(width() - kHeight + 2, 2);
    minimise_->move(width() - 2 * kHeight + 2, 2);
}

void TitleStrip::showSystemMenu(const QPoint& where)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Mi&nimalizovať"), window(), &QWidget::showMinimized);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Zavrieť"), window(), &QWidget::close)
        ->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    menu.exec(mapToGlobal(where));
}

void TitleStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove(); // the compositor moves it
    } else if (event->button() == Qt::RightButton) {
        showSystemMenu(event->position().toPoint());
    }
    event->accept();
}

void TitleStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept(); // a fixed window is not maximised from its title bar
}

} // namespace morvellan

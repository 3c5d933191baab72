// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "client_side_frame.h"

#include "title_bars.h"
#include "window/accessibility/accessible_interfaces.h"

#include <QGuiApplication>
#include <QTimer>

namespace morvellan {

ClientSideFrame::ClientSideFrame(std::unique_ptr<QWidget> owned)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    QWidget& content = *owned;
    ReadAsTheWindow(staticMetaObject); // the window a screen reader meets; the form is its main area
    setObjectName(QStringLiteral("ClientSideFrame"));
    strip_ = new TitleStrip(this);
    // the form's title and icon: the frame's for the compositor and the task bar, the strip's to show
    setWindowTitle(content.windowTitle());
    setWindowIcon(content.windowIcon());
    strip_->showTitle(windowTitle(), windowIcon());
    QWidget* focus = content.focusWidget(); // a window's focus does not survive its becoming a child
    content.setParent(this, Qt::Widget); // from here on the frame owns it
    owned.release();
    if (focus != nullptr) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    content.move(0, TitleStrip::kHeight);
    ownSize_ = QSize(content.width(), content.height() + TitleStrip::kHeight);
    strip_->setGeometry(0, 0, ownSize_.width(), TitleStrip::kHeight);
    // No maximum size: a compositor may maximise any window and the protocol then demands its size;
    // a window that cannot take it is disconnected. It is taken for a moment and given back.
    setMinimumSize(ownSize_);
    resize(ownSize_);
    setFocusProxy(&content);
}

bool ClientSideFrame::Wanted()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !CompositorOffersTitleBars();
}

namespace {

bool TakesTheWholeArea(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

void ClientSideFrame::backToOwnSize()
{
    // While maximised, the window must keep the size it was given until the compositor lets it go.
    if (TakesTheWholeArea(*this)) {
        showNormal();
    } else if (size() != ownSize_) {
        resize(ownSize_);
    }
}

void ClientSideFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && TakesTheWholeArea(*this)) {
        QTimer::singleShot(0, this, &ClientSideFrame::backToOwnSize);
    }
}

void ClientSideFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!TakesTheWholeArea(*this) && size() != ownSize_) {
        QTimer::singleShot(0, this, &ClientSideFrame::backToOwnSize);
    }
}

} // namespace morvellan

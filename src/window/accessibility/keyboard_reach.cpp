// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard_reach.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>

namespace morvellan {

namespace {

class ButtonsForAssistiveTechnology final : public QObject, public QAccessible::ActivationObserver {
public:
    ButtonsForAssistiveTechnology(QObject& owner, const QList<QAbstractButton*>& buttons)
        : QObject(&owner)
    {
        for (QAbstractButton* button : buttons) {
            buttons_ << button;
        }
        QAccessible::installActivationObserver(this);
        accessibilityActiveChanged(QAccessible::isActive());
    }
    ~ButtonsForAssistiveTechnology() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        for (QAbstractButton* button : buttons_) {
            if (button != nullptr) {
                button->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
            }
        }
    }

private:
    QList<QPointer<QAbstractButton>> buttons_;
};

} // namespace

void SetTabOrder(const QList<QWidget*>& stops)
{
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i], stops[i + 1]);
    }
}

void ReachButtonsOnlyWithAssistiveTechnology(QObject& owner, const QList<QAbstractButton*>& buttons)
{
    new ButtonsForAssistiveTechnology(owner, buttons);
}

void NeverReachedByKeyboard(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* button : buttons) {
        button->setFocusPolicy(Qt::NoFocus);
    }
}

} // namespace morvellan

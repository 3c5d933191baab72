// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard_reach.h"

#include "platform/screen_reader.h"

#include <QAbstractButton>
#include <QPointer>

namespace morvellan {

// Links the Tab chain pair by pair, so A, B, C gives A to B, then B to C, and sets the buttons'
// focus policy, either once for good or again whenever the reader reports a change.
void SetTabOrder(const QList<QWidget*>& stops)
{
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i], stops[i + 1]);
    }
}

void ReachButtonsOnlyWithAScreenReader(ScreenReaderWatch& reader, const QList<QAbstractButton*>& buttons)
{
    // The lambda keeps its own copy of these guarded pointers: a button deleted while the reader
    // lives turns null and is skipped.
    QList<QPointer<QAbstractButton>> reached;
    for (QAbstractButton* button : buttons) {
        reached << button;
    }
    const auto follow = [reached](bool runs) {
        for (QAbstractButton* button : reached) {
            if (button != nullptr) {
                button->setFocusPolicy(runs ? Qt::TabFocus : Qt::NoFocus);
            }
        }
    };
    // Applied once directly, since the connection below brings only later changes.
    follow(reader.runs());
    QObject::connect(&reader, &ScreenReaderWatch::runsChanged, &reader, follow);
}

void NeverReachedByKeyboard(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* button : buttons) {
        button->setFocusPolicy(Qt::NoFocus);
    }
}

} // namespace morvellan

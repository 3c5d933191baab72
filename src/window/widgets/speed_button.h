// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolButton>

namespace morvellan {

// A button that shows its raised border at rest, or, when flat, only while the mouse is over it. Whether
// the keyboard reaches it is the window's to say (window/accessibility/keyboard_reach.h). A picture and a
// caption sit side by side, the pair centred.
// "&" in the caption marks the access key: Alt with that letter clicks it, in either case.
class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    enum class Look { Raised, Flat };

    SpeedButton(const QString& caption, QWidget* parent = nullptr, Look look = Look::Raised);

    int tag = 0; // free for the window's own use: the fit button keeps its pending request here

    static constexpr int kSpacing = 4; // between the picture and the caption

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <utility>

namespace morvellan {

// A dialog answers only keys pressed while it is up. A key held down, or stuck down by a program that
// pressed it and never let go, repeats: its repeats would answer each dialog the moment it appears, and
// a warning that comes back after every answer would come and go for as long as the key repeats. A
// repeat is a press flagged so, or one that comes at the very time of the release before it, as the
// X server sends repeats when it is not asked to mark them.
// While an object of this class lives, such repeats reach nothing in the program.
class RepeatedKeysIgnored final : public QObject {
public:
    RepeatedKeysIgnored();
    RepeatedKeysIgnored(const RepeatedKeysIgnored&) = delete;
    RepeatedKeysIgnored& operator=(const RepeatedKeysIgnored&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::pair<int, quint64> released_{0, 0}; // the last key let go, and when
};

} // namespace morvellan

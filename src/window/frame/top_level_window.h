// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

namespace morvellan {

class Platform;
class TCalculator;

// The program's one top-level window: the form itself where the desktop draws its title bar, or the
// form inside a frame with the tool's own title strip where Qt would draw one with a maximise button
// (ClientSideFrame::Wanted). The window owns the form either way; closing it ends nothing else's life.
// It is painted once more when it first becomes active (first_activation.h).
struct TopLevelWindow {
    std::unique_ptr<QWidget> window;
    TCalculator* form = nullptr;
};

TopLevelWindow MakeTopLevelWindow(Platform& platform);

} // namespace morvellan

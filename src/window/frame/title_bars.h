// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace morvellan {

// Whether the Wayland compositor reached through $WAYLAND_DISPLAY draws the windows' title bars: it
// announces the xdg-decoration protocol in its registry (KWin does; mutter and weston do not, and there
// Qt draws a title bar of its own, with a maximise button). False when no compositor answers.
bool CompositorOffersTitleBars();

} // namespace morvellan

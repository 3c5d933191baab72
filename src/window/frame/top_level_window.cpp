// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "top_level_window.h"

#include "client_side_frame.h"
#include "first_activation.h"
#include "window/form/calc_f.h"

namespace morvellan {

TopLevelWindow MakeTopLevelWindow(Platform& platform)
{
    auto form = std::make_unique<TCalculator>(platform);
    // The raw pointer is taken before the move below empties form. On both paths window ends up
    // owning the form, so made.form lasts only as long as made.window.
    TopLevelWindow made{nullptr, form.get()};
    if (ClientSideFrame::Wanted()) {
        made.window = std::make_unique<ClientSideFrame>(std::move(form));
    } else {
        made.window = std::move(form);
    }
    // Both branches have filled made.window by now.
    RepaintWhenFirstActive(*made.window);
    return made;
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "top_level_window.h"

#include "calc_f.h"
#include "client_side_frame.h"

namespace morvellan {

TopLevelWindow MakeTopLevelWindow(Platform& platform)
{
    auto form = std::make_unique<TCalculator>(platform);
    // The form's address must be read before either branch moves form away; afterwards form.get()
    // would be null. The pointer in made.form does not own the form, made.window does.
    TopLevelWindow made{nullptr, form.get()};
    if (ClientSideFrame::Wanted()) {
        made.window = std::make_unique<ClientSideFrame>(std::move(form));
    } else {
        made.window = std::move(form);
    }
    return made;
}

} // namespace morvellan

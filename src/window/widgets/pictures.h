// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace morvellan {

enum class Picture {
    WindowIcon, // the compact disc of the title bar and the task bar, 64 x 64
    Disc, // the compact disc on the compute button, 16 x 16
    Globe, // the globe with a magnifying glass on the version button, 32 x 32
};

// A picture, rendered from its drawing when the program was built: the buttons' pictures at their size
// and twice that size, the window icon as its one 64 x 64 picture (the window manager scales it).
QIcon PictureIcon(Picture picture);

} // namespace morvellan

#pragma once

#include <QIcon>

namespace morvellan {

// An icon drawn from an SVG file at whatever size it is shown, sharp at any scale. Rendering it
// ourselves spares the start-up the search for Qt's icon engine plugins.
QIcon SvgPicture(const QString& path);

} // namespace morvellan

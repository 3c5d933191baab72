// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "rendered_pictures.h"

#include <QImage>
#include <QPixmap>

#include <span>

namespace morvellan {

namespace {

// Builds one icon out of all renderings of a picture, a pixmap for each size, so that Qt can pick
// the one that suits the size and pixel ratio asked for.
QIcon IconOf(std::span<const pictures::Rendered> sizes)
{
    QIcon icon;
    for (const pictures::Rendered& rendered : sizes) {
        // Wraps the pixels without copying them, so they must stay valid until the pixmap is made.
        const QImage image(reinterpret_cast<const uchar*>(rendered.pixels), rendered.size, rendered.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon PictureIcon(Picture picture)
{
    switch (picture) {
    case Picture::WindowIcon:
        return IconOf(pictures::kWindowIcon);
    case Picture::Disc:
        return IconOf(pictures::kDisc);
    case Picture::Globe:
        return IconOf(pictures::kGlobe);
    }
    // Reached only by a value outside the enumeration: a null icon.
    return {};
}

} // namespace morvellan

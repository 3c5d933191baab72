// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QDesktopServices>

namespace morvellan {

void Platform::openInBrowser(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace morvellan

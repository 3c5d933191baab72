// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the HTTP module offers the program. The module is a Qt plugin, loaded on the first version check
// so that Qt's network library stays out of the start-up; Qt checks that it was built for the same Qt,
// and the interface's name carries its version, so a stale module is refused, never called.

#include "platform.h"

#include <QtPlugin>

namespace morvellan {

class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;

    // GET over plain HTTP, no redirects followed, the whole exchange within timeoutMs; keeps at most maxBytes.
    virtual FetchResult fetch(const QUrl& url, qint64 maxBytes, int timeoutMs) = 0;
};

} // namespace morvellan

#define MorvellanHttpFetcher_iid "io.github.morvellan.Morvellan.HttpFetcher/1"
Q_DECLARE_INTERFACE(morvellan::HttpFetcher, MorvellanHttpFetcher_iid)

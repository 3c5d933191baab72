// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The HTTP module as an older build of the program made it: the same class and the same call, but the
// interface's earlier version. A program must refuse it; if it used it, every check would report a
// newer release, 99.0, without asking any server.

#include "platform/platform.h"

#include <QObject>
#include <QtEndian>
#include <QtPlugin>

namespace morvellan {

class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;
    virtual FetchResult fetch(const QUrl& url, qint64 maxBytes, int timeoutMs) = 0;
};

} // namespace morvellan

#define StaleHttpFetcher_iid "io.github.morvellan.Morvellan.HttpFetcher/0"
Q_DECLARE_INTERFACE(morvellan::HttpFetcher, StaleHttpFetcher_iid)

class StaleHttpFetchPlugin final : public QObject, public morvellan::HttpFetcher {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StaleHttpFetcher_iid)
    Q_INTERFACES(morvellan::HttpFetcher)

public:
    morvellan::FetchResult fetch(const QUrl&, qint64, int) override
    {
        morvellan::FetchResult result;
        result.outcome = morvellan::FetchResult::Outcome::Ok;
        result.httpStatus = 200;
        result.body = QByteArray(8, '\0');
        qToLittleEndian(99.0, result.body.data());
        return result;
    }
};

#include "stale_http_module.moc"

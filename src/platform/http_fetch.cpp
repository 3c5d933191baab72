// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The HTTP fetch of the version check, built as a module of its own: the program loads it, and with it
// Qt's network library, only when a check first asks for the version file.

#include "http_fetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace morvellan {

class HttpFetchPlugin final : public QObject, public HttpFetcher {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvellanHttpFetcher_iid)
    Q_INTERFACES(morvellan::HttpFetcher)

public:
    FetchResult fetch(const QUrl& url, qint64 maxBytes, int timeoutMs) override;
};

FetchResult HttpFetchPlugin::fetch(const QUrl& url, qint64 maxBytes, int timeoutMs)
{
    FetchResult result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager.get(request);

    // The window keeps painting while we wait, and no user input reaches it: keys, clicks and, on X11,
    // a window manager's close request (Qt counts it as input) wait until the loop is over. Everything
    // else runs in here: posted events and timers, that is a recompute queued by the bonus box, the
    // colours after a desktop palette change, the announcements to a screen reader, and a Wayland
    // compositor's close request, whose quit ends this loop too.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        result.body += reply->read(maxBytes - result.body.size());
        if (result.body.size() >= maxBytes) {
            loop.quit(); // enough: the rest is never read
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.httpStatus = status;
    if (timedOut) {
        result.outcome = FetchResult::Outcome::TimedOut;
    } else if (reply->isFinished() && reply->error() != QNetworkReply::NoError && status == 0) {
        result.outcome = FetchResult::Outcome::ConnectionFailed;
    } else if (status < 200 || status > 299) {
        result.outcome = FetchResult::Outcome::HttpError;
    } else if (reply->isFinished() && reply->error() != QNetworkReply::NoError) {
        result.outcome = FetchResult::Outcome::ConnectionFailed; // cut off in the middle of the body
    } else {
        if (reply->isFinished() && result.body.size() < maxBytes) {
            result.body += reply->read(maxBytes - result.body.size());
        }
        result.outcome = FetchResult::Outcome::Ok;
    }
    reply->abort();
    delete reply;
    return result;
}

} // namespace morvellan

#include "http_fetch.moc"

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arithmetic/failure.h"
#include "http_fetcher.h"
#include "platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#ifndef MORVELLAN_MODULE_DIR
#define MORVELLAN_MODULE_DIR "../lib/morvellan"
#endif
#define HTTP_MODULE_NAME "morvellan_http"

namespace morvellan {

namespace {

// The HTTP fetch lives in a module of its own, so that Qt's network library, with Kerberos and the
// proxy support behind it, is loaded when the version check first needs it and not at every start.
// It is looked for where the package installs it, then beside the program (the build tree). A module
// that cannot be loaded is said why on the standard error, and looked for again at the next check.
HttpFetcher* LoadHttpModule()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programFolder + QStringLiteral("/" MORVELLAN_MODULE_DIR), programFolder}) {
        QPluginLoader module(folder + QStringLiteral("/" HTTP_MODULE_NAME));
        QObject* instance = module.instance(); // stays loaded
        if (auto* fetcher = qobject_cast<HttpFetcher*>(instance)) {
            return fetcher;
        }
        if (QFileInfo::exists(module.fileName())) {
            qWarning("morvellan: the HTTP module %s cannot be used: %s", qPrintable(module.fileName()),
                     instance != nullptr ? "it offers no " MorvellanHttpFetcher_iid : qPrintable(module.errorString()));
        }
    }
    qWarning("morvellan: no HTTP module " HTTP_MODULE_NAME " in %s or beside the program",
             qPrintable(QDir::cleanPath(programFolder + QStringLiteral("/" MORVELLAN_MODULE_DIR))));
    return nullptr;
}

} // namespace

FetchResult Platform::fetch(const QUrl& url, qint64 maxBytes, int timeoutMs)
{
    static HttpFetcher* fetcher = nullptr; // once loaded, for good
    if (fetcher == nullptr) {
        fetcher = LoadHttpModule();
    }
    if (fetcher == nullptr) {
        throw Failure("Cannot load the HTTP module " HTTP_MODULE_NAME);
    }
    return fetcher->fetch(url, maxBytes, timeoutMs);
}

} // namespace morvellan

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "version_check.h"

#include "arithmetic/extended.h"
#include "arithmetic/failure.h"
#include "arithmetic/number_text.h"
#include "platform/platform.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#ifndef MORVELLAN_UPDATE_HOST
#define MORVELLAN_UPDATE_HOST "morvellan.example.org"
#endif

namespace morvellan {

namespace {

const char* const kVersionFileName = "calc.ver";

QString ConnectionWarning(const QString& host)
{
    return QStringLiteral("Neuspesne spojenie so serverom !(") + host + QLatin1Char(')');
}

// Where the local copy goes: the program's folder, or the user's cache folder when the program lives
// somewhere the user cannot write (/usr/bin).
QString LocalCopyPath(const QString& programFolder)
{
    if (QFileInfo(programFolder).isWritable()) {
        return programFolder + QLatin1String(kVersionFileName);
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    return QDir(cache).filePath(QLatin1String(kVersionFileName));
}

// Writes the local copy safely: a temporary file renamed into place, never through a link at that name.
void WriteLocalCopy(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(contents);
        file.commit();
    }
}

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

QString UpdateHost()
{
    return QStringLiteral(MORVELLAN_UPDATE_HOST);
}

std::optional<double> ReadVersionNumber(const QByteArray& versionFile)
{
    if (versionFile.size() < 8) {
        return std::nullopt;
    }
    return qFromLittleEndian<double>(versionFile.constData());
}

void CheckForNewerVersion(Platform& platform, const QString& programFolder, char decimalSeparator, const QString& host,
                          int timeoutMs)
{
    // 1. Fetch. An earlier copy goes first, so that a failed fetch can never be read as a new one.
    const QString localPath = LocalCopyPath(programFolder);
    QFile::remove(localPath);
    FetchResult fetched;
    bool windowClosed = false; // during the fetch: the user wants no answer, the program is ending
    QObject closeWatch;
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &closeWatch, [&] { windowClosed = true; });
    try {
        WaitCursor wait;
        fetched = platform.fetch(QUrl(QStringLiteral("http://") + host + QStringLiteral("/calc.ver")),
                                 kVersionFileLimit, timeoutMs);
    } catch (const Failure&) {
        platform.showWarning(QStringLiteral("Kontrola neuspesna !")); // the fetch itself could not run
        return;
    }
    // What the fetch held back runs now, before a dialog could keep it from the window: the keys and
    // clicks, and on X11 a close request.
    platform.dispatchPendingEvents();
    if (windowClosed) {
        return;
    }
    if (fetched.outcome != FetchResult::Outcome::Ok) {
        platform.showWarning(ConnectionWarning(host));
        return;
    }
    // A copy that cannot be written (a folder standing at its name, say) is only a failed fetch: the
    // read below then finds nothing it can open and gives the connection warning.
    WriteLocalCopy(localPath, fetched.body);

    // 2. Read its first 8 bytes; a shorter file stays where it is.
    QFile copy(localPath);
    if (!copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        platform.showWarning(ConnectionWarning(host));
        return;
    }
    const std::optional<double> version = ReadVersionNumber(copy.read(8));
    if (!version) {
        copy.close();
        platform.showWarning(ConnectionWarning(host));
        return;
    }

    // 3. and 4. Close and delete the local copy.
    copy.close();
    QFile::remove(localPath);

    // 5. Compare with 2.41 held in extended precision: a NaN fails right here.
    static const Extended threshold = ParseDecimal("2.41", '.');
    const Extended value = static_cast<Extended>(*version);
    if (!Greater(value, threshold)) {
        platform.showMessage(QStringLiteral("Novsia verzia zatial neexistuje :-)"));
        return;
    }
    const QString prompt = QStringLiteral("Bola najdená novsia verzia (") +
                           QString::fromStdString(FormatFigure(value, decimalSeparator)) +
                           QStringLiteral(").  Stiahnut ?");
    if (platform.askConfirmation(prompt) != DialogAnswer::No) {
        platform.openInBrowser(QUrl(QStringLiteral("http://") + host + QStringLiteral("/calc.exe")));
    }
}

} // namespace morvellan

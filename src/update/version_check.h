// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace morvellan {

class Platform;

// The update server this build asks, "host" or "host:port".
QString UpdateHost();

inline constexpr qint64 kVersionFileLimit = 64 * 1024; // more than enough for one double
inline constexpr int kFetchTimeoutMs = 10000;

// The version number a version file holds: its first 8 bytes as a little-endian double, nothing when shorter.
std::optional<double> ReadVersionNumber(const QByteArray& versionFile);

// Asks the update server whether a release newer than 2.41 exists and offers to open its download
// address. The version file is fetched into programFolder (the user's cache folder when that cannot
// be written), read and deleted. A NaN version number fails with "Invalid floating point operation".
void CheckForNewerVersion(Platform& platform, const QString& programFolder, char decimalSeparator,
                          const QString& host = UpdateHost(), int timeoutMs = kFetchTimeoutMs);

} // namespace morvellan

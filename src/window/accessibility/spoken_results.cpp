// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken_results.h"

namespace morvellan {

// Builds the spoken sentences from figures already formatted as text. An empty string from
// ResultMessage, passed on to FitMessage, selects the sentence that nothing fits.
QString ResultMessage(const QString& total, const QString& fillFigure, bool overCapacity)
{
    bool number = false;
    // Only the success flag is used: "4460" passes, while an empty text or "4460.5" yields no
    // message.
    total.toLongLong(&number);
    if (!number) {
        return QString();
    }
    QString message = QStringLiteral("Výsledok %1 megabajtov, zaplnenie %2 percent").arg(total, fillFigure);
    if (overCapacity) {
        message += QStringLiteral(", projekt sa nezmestí na disky");
    }
    return message;
}

QString FitMessage(const QString& videoBitrate, const QString& result)
{
    // With an empty result the bitrate is left unspoken; otherwise the result follows as a second
    // sentence.
    return result.isEmpty() ? QStringLiteral("Video sa nedá dopasovať do kapacity média")
                            : QStringLiteral("Dátový tok videa %1 bitov za sekundu. %2").arg(videoBitrate, result);
}

QString CopiedBitsMessage(const QString& bitsPerSecond)
{
    return QStringLiteral("Skopírované do schránky: %1 bitov za sekundu").arg(bitsPerSecond);
}

QString CopiedKilobitsMessage(const QString& kilobitsPerSecond)
{
    return QStringLiteral("Skopírované do schránky: %1 kilobitov za sekundu").arg(kilobitsPerSecond);
}

} // namespace morvellan

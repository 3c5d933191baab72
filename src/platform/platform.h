// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Everything the tool does to the world outside its window goes through here: dialogs, clipboard,
// pausing, dispatching pending events, fetching over HTTP and starting the browser. The methods do
// the real thing with Qt; tests derive from it and replace what they need to watch.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QUrl>

class QScreen;
class QWidget;

namespace morvellan {

enum class DialogAnswer { Yes, No, Cancel };

struct FetchResult {
    enum class Outcome { Ok, ConnectionFailed, TimedOut, HttpError };
    Outcome outcome = Outcome::ConnectionFailed;
    int httpStatus = 0;
    QByteArray body; // at most the byte limit asked for
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal dialogs, centred on the screen their window is on.
    virtual void showWarning(const QString& text); // "Warning", exclamation icon, OK
    virtual DialogAnswer askConfirmation(const QString& text); // "Confirm", question icon, &Yes / &No
    virtual void showMessage(const QString& text); // titled with the application name, no icon
    virtual void showError(const QString& text); // the top-level error report

    virtual void pause(int milliseconds);
    virtual void dispatchPendingEvents();

    // Replaces the clipboard with plain text; fails with "Cannot open clipboard".
    virtual void setClipboardText(const QString& text);

    virtual void openInBrowser(const QUrl& url);

    // GET over plain HTTP, no redirects followed, the whole exchange within timeoutMs; keeps at most maxBytes.
    virtual FetchResult fetch(const QUrl& url, qint64 maxBytes, int timeoutMs);
};

// Centres a top-level window on the area of the screen that the desktop's panels leave free: a
// dialog on the screen of its window, the window on its own. Nothing when there is no screen.
void CentreOnScreen(QWidget& window, const QScreen* screen);

// A rectangle of the given size in the middle of the area of the screen that the panels leave free.
QRect CentredOnScreen(QSize size, const QScreen& screen);

// The text of the top-level error report: a full stop is added unless the text already ends in one
// or in a character that sorts before it (a blank, "!", ")").
QString ErrorReportText(const QString& failure);

} // namespace morvellan

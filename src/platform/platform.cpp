// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include "application.h"
#include "http_fetcher.h"
#include "arithmetic/failure.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#ifndef MORVELLAN_MODULE_DIR
#define MORVELLAN_MODULE_DIR "../lib/morvellan"
#endif
#define HTTP_MODULE_NAME "morvellan_http"

namespace morvellan {

namespace {

// A dialog answers only keys pressed while it is up. A key held down, or stuck down by a program that
// pressed it and never let go, repeats: its repeats would answer each dialog the moment it appears, and
// a warning that comes back after every answer would come and go for as long as the key repeats. A
// repeat is a press flagged so, or one that comes at the very time of the release before it, as the
// X server sends repeats when it is not asked to mark them.
class RepeatedKeysIgnored final : public QObject {
public:
    RepeatedKeysIgnored() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) {
                released_ = {key->key(), key->timestamp()};
            }
            return false;
        }
        return key->isAutoRepeat() || (key->key() == released_.first && key->timestamp() == released_.second);
    }

private:
    std::pair<int, quint64> released_{0, 0}; // the last key let go, and when
};

// The window a dialog belongs to, so that it opens over it (a compositor places it there) and goes
// with it: the active window, or else the program's visible window.
QWidget* DialogOwner()
{
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && qobject_cast<QDialog*>(active) == nullptr) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window) == nullptr && !(window->windowType() & Qt::Popup)) {
            return window;
        }
    }
    return nullptr;
}

// centred on the screen its window is on (with two monitors, not on the other one)
void CentreOnItsWindowsScreen(QMessageBox& box)
{
    box.adjustSize();
    const QWidget* owner = box.parentWidget();
    CentreOnScreen(box, owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
}

// QMessageBox answers Escape and the title-bar close with its escape button; the confirmation must
// tell the two apart (Escape says No, closing the window says Cancel), so it keeps its own answer.
class ConfirmationBox : public QMessageBox {
public:
    ConfirmationBox(const QString& text)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, DialogOwner())
    {
        yes_ = addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        no_ = addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        setDefaultButton(yes_);
        setEscapeButton(no_);
    }

    DialogAnswer answer() const
    {
        if (closedFromTitleBar_) {
            return DialogAnswer::Cancel;
        }
        return clickedButton() == yes_ ? DialogAnswer::Yes : DialogAnswer::No;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedFromTitleBar_ = clickedButton() == nullptr;
        QMessageBox::closeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            no_->click();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    bool closedFromTitleBar_ = false;
};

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

void ShowSimpleBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, DialogOwner());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    const RepeatedKeysIgnored fresh;
    CentreOnItsWindowsScreen(box);
    box.exec();
}

} // namespace

void Platform::showWarning(const QString& text)
{
    ShowSimpleBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

DialogAnswer Platform::askConfirmation(const QString& text)
{
    ConfirmationBox box(text);
    const RepeatedKeysIgnored fresh;
    CentreOnItsWindowsScreen(box);
    box.exec();
    return box.answer();
}

void Platform::showMessage(const QString& text)
{
    ShowSimpleBox(QMessageBox::NoIcon, ApplicationTitle(), text);
}

void Platform::showError(const QString& text)
{
    ShowSimpleBox(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(text));
}

void Platform::pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void Platform::dispatchPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Platform::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        throw Failure("Cannot open clipboard");
    }
    clipboard->setText(text, QClipboard::Clipboard);
}

void Platform::openInBrowser(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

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

void CentreOnScreen(QWidget& window, const QScreen* screen)
{
    if (screen != nullptr) {
        QRect frame = window.frameGeometry(); // the window's own area until a window manager has framed it
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

QString ErrorReportText(const QString& failure)
{
    if (!failure.isEmpty() && failure.back() > QLatin1Char('.')) {
        return failure + QLatin1Char('.');
    }
    return failure;
}

} // namespace morvellan

#include "platform.h"

#include "application.h"
#include "arithmetic/failure.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace morvellan {

namespace {

void CentreOnScreen(QMessageBox& box)
{
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        box.move(area.center() - box.rect().center());
    }
}

// QMessageBox answers Escape and the title-bar close with its escape button; the confirmation must
// tell the two apart (Escape says No, closing the window says Cancel), so it keeps its own answer.
class ConfirmationBox : public QMessageBox {
public:
    ConfirmationBox(const QString& text)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton)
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

void ShowSimpleBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    CentreOnScreen(box);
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
    CentreOnScreen(box);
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
    FetchResult result;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager.get(request);

    // The window keeps painting while we wait, but no user input reaches it: nothing can run nested.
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

QString ErrorReportText(const QString& failure)
{
    if (!failure.isEmpty() && failure.back() > QLatin1Char('.')) {
        return failure + QLatin1Char('.');
    }
    return failure;
}

} // namespace morvellan

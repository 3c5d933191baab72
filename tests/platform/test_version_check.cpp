// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The version check against a real HTTP server on 127.0.0.1, fetched with the real network stack.

#include "gui_harness.h"
#include "update/version_check.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/speed_button.h"

#include <QCursor>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>

#ifdef MORVELLAN_QUEUED_INPUT
#include "held_key.h"

#include <qpa/qwindowsysteminterface.h>
#endif

using namespace morvellan;
using morvellan::testing::RecordingPlatform;

// Runs the version check from the request to the dialog and compares everything the user would
// notice: the dialogs, the address opened in the browser, the cursor and the copy left on disk. A
// loopback server in the test's own thread plays the update server, so it answers only while the
// fetch lets that thread's events run. Each row starts with a new recording platform, which keeps
// the dialogs and can replace the fetch, and a new program folder. Most cases call the check
// directly with a short time limit; the globe cases click the window's button instead.
Q_DECLARE_METATYPE(morvellan::DialogAnswer)

namespace {

// The eight bytes of the double, lowest first whatever the machine's own order: 2.5 becomes 00 00
// 00 00 00 00 04 40.
QByteArray VersionFile(double version)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(version, bytes.data());
    return bytes;
}

// Silent has no branch of its own in answer(): the request is noted, nothing is written and the
// connection stays open.
enum class Serving { Answer, Silent, Trickle, Stall, CutOff };

// A tiny HTTP server: answers every GET with the status and body it was given, or says nothing, or
// trickles its answer a byte at a time, or announces 10 MB, sends its body and stalls, or announces
// 100 bytes more than its body and hangs up after the body, as a broken or hostile server would.
class LoopbackServer : public QTcpServer {
public:
    Serving serving = Serving::Answer;
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders;
    QStringList requests;
    // Called inside the fetch's wait, so whatever it queues is already there when the answer goes
    // out.
    std::function<void()> onRequest; // runs as each request has come in, before it is answered

    LoopbackServer()
    {
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide; host() reads back the one it picked.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                // deleteLater, not delete: the socket is still sending its own signal here.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

private:
    void answer(QTcpSocket* socket)
    {
        // TCP may deliver a request in pieces, so the bytes are gathered for each socket until the
        // blank line that ends the headers. The "answered" mark keeps bytes that come after it
        // from drawing a second answer.
        QByteArray& request = requestOf(socket);
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) {
            return;
        }
        socket->setProperty("answered", true);
        requests << QString::fromLatin1(request.left(request.indexOf("\r\n")));
        if (onRequest) {
            onRequest();
        }
        // Only the announced length is made untrue, never the body: with a 9-byte body, CutOff
        // announces 109 bytes, while Stall announces 10485760 whatever the body holds.
        const qint64 announced = serving == Serving::Stall    ? 10 * 1024 * 1024
                                 : serving == Serving::CutOff ? body.size() + 100
                                                              : body.size();
        // The extra headers go in as they are, so each must bring its own line end, as the
        // Location header of the redirect row does.
        const QByteArray response = "HTTP/1.1 " + QByteArray::number(status) +
                                    " Whatever\r\nContent-Length: " + QByteArray::number(announced) + "\r\n" +
                                    extraHeaders + "Connection: close\r\n\r\n" + body;
        if (serving == Serving::Answer || serving == Serving::CutOff) {
            socket->write(response);
            // Qt closes the connection only after the written bytes have gone out, so the client
            // gets the whole body before the end, even when more was announced.
            socket->disconnectFromHost();
        } else if (serving == Serving::Stall) {
            socket->write(response); // and the connection stays open
        } else if (serving == Serving::Trickle) {
            // The socket owns the timer, so a client that gives up and disconnects takes the timer
            // with it. The lambda is mutable because it keeps its own count of the bytes sent.
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket, response, timer, sent = 0]() mutable {
                if (sent < response.size()) {
                    socket->write(response.mid(sent++, 1));
                } else {
                    timer->stop();
                }
            });
            // Ten bytes a second: the answer with an 8-byte body is 71 bytes long and would need
            // about 7 seconds, well past the 1.5 seconds check() allows, although data never stops
            // coming for long.
            timer->start(100);
        }
    }

    QByteArray& requestOf(QTcpSocket* socket) { return pending_[socket]; }
    QHash<QTcpSocket*, QByteArray> pending_;
};

// The text names the host with its port, which differs from run to run, so it is built from the
// server in use.
QString ConnectionWarning(const QString& host)
{
    return QStringLiteral("Neuspesne spojenie so serverom !(") + host + QLatin1Char(')');
}

} // namespace

class TestVersionCheck : public morvellan::testing::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // Ends in a slash because file names are appended to it directly.
    QString programFolder() const { return folder->path() + QLatin1Char('/'); }
    QString localCopy() const { return programFolder() + QStringLiteral("calc.ver"); }

    // Runs a check the way the globe button does: a failure that escapes goes to the error report.
    void check(const QString& host, char separator = '.')
    {
        // 1500 ms instead of the usual limit, so the rows whose server never finishes end soon.
        RunGuarded([&] { CheckForNewerVersion(*platform, programFolder(), separator, host, 1500); });
    }

private slots:
    // Qt Test calls this before every row, so no recorded dialog, queued answer or saved file
    // carries over. The application gets a bare pointer; the fixture keeps the ownership.
    void init()
    {
        platform = std::make_unique<RecordingPlatform>();
        static_cast<Application*>(qApp)->setPlatform(platform.get());
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void cleanup() { closeWindow(); }

    // Each row gives what the server sends and how the user would answer a prompt, then the one
    // dialog expected, whether the browser opens and whether the saved copy stays.
    void serverAnswersDecideTheDialog_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("serving");
        QTest::addColumn<DialogAnswer>("answer");
        QTest::addColumn<QString>("dialog"); // what the user sees: kind and text
        QTest::addColumn<bool>("browser"); // whether the download address is opened
        QTest::addColumn<bool>("copyRemains");

        const auto answer = int(Serving::Answer);
        const QString nothingNewer = QStringLiteral("message: Novsia verzia zatial neexistuje :-)");
        const QString prompt25 = QStringLiteral("confirm: Bola najdená novsia verzia (2.5).  Stiahnut ?");
        const QString connection = QStringLiteral("warning: connection");
        const auto yes = DialogAnswer::Yes;

        QTest::newRow("2.4") << 200 << VersionFile(2.4) << answer << yes << nothingNewer << false << false;
        // This row and the next pin the limit from both sides: 2.41 itself is offered, the double
        // just below it is not.
        QTest::newRow("largest double below 2.41")
            << 200 << VersionFile(std::nextafter(2.41, 0.0)) << answer << yes << nothingNewer << false << false;
        QTest::newRow("2.41 counts as newer")
            << 200 << VersionFile(2.41) << answer << yes << "confirm: Bola najdená novsia verzia (2.41).  Stiahnut ?"
            << true << false;
        QTest::newRow("2.5, Yes") << 200 << VersionFile(2.5) << answer << yes << prompt25 << true << false;
        QTest::newRow("2.5, No or Escape")
            << 200 << VersionFile(2.5) << answer << DialogAnswer::No << prompt25 << false << false;
        // Only No declines. Closing the prompt gives Cancel, and the download address is opened as
        // it is for Yes.
        QTest::newRow("2.5, closed from the title bar")
            << 200 << VersionFile(2.5) << answer << DialogAnswer::Cancel << prompt25 << true << false;
        QTest::newRow("plus infinity") << 200 << VersionFile(std::numeric_limits<double>::infinity()) << answer << yes
                                       << "confirm: Bola najdená novsia verzia (INF).  Stiahnut ?" << true << false;
        QTest::newRow("minus infinity") << 200 << VersionFile(-std::numeric_limits<double>::infinity()) << answer << yes
                                        << nothingNewer << false << false;
        // NaN is neither older nor newer: it ends in a failure that leaves the check and reaches
        // the error report through RunGuarded, with no prompt and no copy left.
        QTest::newRow("NaN") << 200 << VersionFile(std::numeric_limits<double>::quiet_NaN()) << answer << yes
                             << "error: Invalid floating point operation." << false << false;
        // A finished download that is too short to hold a version gives the same warning as a
        // failed one, but its copy stays in the program folder, unlike after a 404.
        QTest::newRow("7 bytes") << 200 << VersionFile(2.5).left(7) << answer << yes << connection << false << true;
        QTest::newRow("empty") << 200 << QByteArray() << answer << yes << connection << false << true;
        QTest::newRow("9 bytes read by the first 8")
            << 200 << VersionFile(2.5) + "x" << answer << yes << prompt25 << true << false;
        // A body far beyond the size limit is no error: the version lies in the first 8 bytes, and
        // the rest does not matter.
        QTest::newRow("10 MB body") << 200 << VersionFile(2.5) + QByteArray(10 * 1024 * 1024, 'x') << answer << yes
                                    << prompt25 << true << false;
        QTest::newRow("HTTP 203 from a proxy") << 203 << VersionFile(2.5) << answer << yes << prompt25 << true << false;
        // 102408 bytes arrive, more than the 65536 the check asks for, so the fetch has enough and
        // the prompt comes although the server never finishes.
        QTest::newRow("10 MB announced, 100 KB sent, then a stall")
            << 200 << VersionFile(2.5) + QByteArray(100 * 1024, 'x') << int(Serving::Stall) << yes << prompt25 << true
            << false;
        // the connection breaks after 9 of the 109 bytes announced: a broken download, not a version
        QTest::newRow("cut off after 9 of 109 bytes")
            << 200 << VersionFile(2.5) + "x" << int(Serving::CutOff) << yes << connection << false << false;
        QTest::newRow("HTTP 404") << 404 << VersionFile(2.5) << answer << yes << connection << false << false;
        QTest::newRow("HTTP 500") << 500 << VersionFile(2.5) << answer << yes << connection << false << false;
        // The second server holds a good version file, so following the redirect would bring up
        // the prompt instead of this warning.
        QTest::newRow("redirect") << 301 << VersionFile(2.5) << answer << yes << connection << false << false;
        QTest::newRow("never answers") << 200 << VersionFile(2.5) << int(Serving::Silent) << yes << connection << false
                                       << false;
        QTest::newRow("trickles") << 200 << VersionFile(2.5) << int(Serving::Trickle) << yes << connection << false
                                  << false;
    }

    void serverAnswersDecideTheDialog()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, serving);
        QFETCH(DialogAnswer, answer);
        QFETCH(QString, dialog);
        QFETCH(bool, browser);
        QFETCH(bool, copyRemains);

        LoopbackServer server;
        server.status = status;
        server.body = body;
        server.serving = Serving(serving);
        LoopbackServer elsewhere; // where a redirect points: it would hand out the version file
        elsewhere.body = body;
        if (status == 301) {
            server.extraHeaders = "Location: http://" + elsewhere.host().toLatin1() + "/calc.ver\r\n";
        }
        // Queued before the check, which asks and goes on within the one call. A row without a
        // prompt leaves it unused, and it goes with the platform at the next init().
        platform->answers << answer;
        check(server.host());

        // All kinds of dialog go into one list, so comparing it with a single entry also proves
        // that no second dialog of another kind came up. The connection warning is shortened
        // because the table cannot know the port.
        QStringList seen;
        for (const QString& text : platform->warnings) {
            seen << (text == ConnectionWarning(server.host()) ? QStringLiteral("warning: connection")
                                                              : QStringLiteral("warning: ") + text);
        }
        for (const QString& text : platform->messages) {
            seen << QStringLiteral("message: ") + text;
        }
        for (const QString& text : platform->confirmations) {
            seen << QStringLiteral("confirm: ") + text;
        }
        for (const QString& text : platform->errors) {
            seen << QStringLiteral("error: ") + text;
        }
        QCOMPARE(seen, QStringList{dialog});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone once the check is over
        // value(0) gives an empty string when no request came, so the comparison fails with a
        // message instead of reading past the end of the list.
        QCOMPARE(server.requests.value(0), QStringLiteral("GET /calc.ver HTTP/1.1"));
        QCOMPARE(elsewhere.requests, QStringList{});
        // The download comes from the server that was asked for the version, under another name.
        QCOMPARE(platform->opened,
                 browser ? QList<QUrl>{QUrl(QStringLiteral("http://") + server.host() + QStringLiteral("/calc.exe"))}
                         : QList<QUrl>{});
        QCOMPARE(QFile::exists(localCopy()), copyRemains);
        // What stays must be the short body byte for byte, not an emptied or padded file.
        if (copyRemains) {
            QFile copy(localCopy());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), body);
        }
    }

    void nothingListeningGivesTheConnectionWarning()
    {
        // Listening for a moment finds a port that was free just now; once it is closed, a
        // connection to it is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        check(host);
        QCOMPARE(platform->warnings, QStringList{ConnectionWarning(host)});
        QVERIFY(!QFile::exists(localCopy()));
    }

    void anEarlierCopyIsNeverReadAsNew()
    {
        QFile stale(localCopy());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // 9.9 would bring up the prompt if the old file were read after the failed download. It
        // must also be gone afterwards, so that no later check finds it.
        stale.write(VersionFile(9.9));
        stale.close();
        LoopbackServer server;
        server.status = 404;
        check(server.host());
        QCOMPARE(platform->warnings, QStringList{ConnectionWarning(server.host())});
        QVERIFY(platform->confirmations.isEmpty());
        QVERIFY(!QFile::exists(localCopy()));
    }

    void aLinkAtTheCopysNameIsReplacedNotFollowed()
    {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("keep me");
        precious.close();
        // Opening the copy's name for writing would go through the link and empty the file behind
        // it. The server sends a good version here, so that a copy really is written.
        QVERIFY(QFile::link(target, localCopy()));
        LoopbackServer server;
        server.body = VersionFile(2.4);
        check(server.host());
        QCOMPARE(platform->messages, QStringList{"Novsia verzia zatial neexistuje :-)"});
        QVERIFY(precious.open(QIODevice::ReadOnly));
        QCOMPARE(precious.readAll(), QByteArray("keep me"));
        QVERIFY(!QFileInfo(localCopy()).isSymLink());
    }

    void aFetchThatCannotRunGivesTheFetchWarning()
    {
        // Stands for a fetch that cannot even start. The failure must become the check's own
        // warning, which names no server, and the count of 1 shows that no error report follows
        // it.
        platform->fetcher = [](const QUrl&) -> FetchResult { throw Failure("Cannot load the HTTP module"); };
        check(QStringLiteral("127.0.0.1:9"));
        QCOMPARE(platform->warnings, QStringList{"Kontrola neuspesna !"});
        QCOMPARE(platform->dialogs(), 1);
        QVERIFY(!QFile::exists(localCopy()));
    }

    void aFolderAtTheCopysNameGivesTheConnectionWarningAndStays()
    {
        // A folder holds the name, so no file can be saved under it. The file inside makes the
        // folder non-empty and shows that it was not cleared away to make room.
        QVERIFY(QDir(programFolder()).mkdir(QStringLiteral("calc.ver")));
        QFile inside(localCopy() + QStringLiteral("/keep"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        LoopbackServer server;
        server.body = VersionFile(2.5);
        check(server.host());
        QCOMPARE(platform->warnings, QStringList{ConnectionWarning(server.host())});
        QVERIFY(platform->confirmations.isEmpty());
        QVERIFY(QFileInfo(localCopy()).isDir());
        QVERIFY(QFile::exists(localCopy() + QStringLiteral("/keep")));
    }

    void anUnwritableProgramFolderUsesTheCacheFolder()
    {
        // Qt's test folders lie in the home folder: a home of the test's own, the user's left alone
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Runs however the case ends, also when a comparison fails and returns early. Declared
        // after the folder and the saved value, it is destroyed before them, so HOME never points
        // to a deleted folder.
        const auto restore = qScopeGuard([&] {
            QStandardPaths::setTestModeEnabled(false);
            qputenv("HOME", savedHome);
        });
        // Qt's test mode moves the standard locations to folders of their own below the home
        // folder, which is why HOME is changed first.
        QStandardPaths::setTestModeEnabled(true);
        LoopbackServer server;
        server.body = VersionFile(2.4);
        RunGuarded(
            [&] { CheckForNewerVersion(*platform, QStringLiteral("/nonexistent/folder/"), '.', server.host()); });
        QCOMPARE(platform->messages, QStringList{"Novsia verzia zatial neexistuje :-)"});
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY(cache.startsWith(home.path()));
        // The copy is cleared from the cache folder too once its version has been read.
        QVERIFY(!QFile::exists(QDir(cache).filePath(QStringLiteral("calc.ver"))));
    }

    void anUnwritableProgramFolderMakesTheCacheFolder()
    {
        // a user who never ran a check before: the cache folder is not there yet
        QTemporaryDir home;
        const QByteArray cacheHome = QFile::encodeName(home.filePath(QStringLiteral("cache")));
        const QByteArray savedCacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cacheHome);
        const auto restore = qScopeGuard([&] {
            // A variable that was not set is removed again: setting it to an empty value would
            // leave the process with a different environment than it began with.
            if (savedCacheHome.isNull()) {
                qunsetenv("XDG_CACHE_HOME");
            } else {
                qputenv("XDG_CACHE_HOME", savedCacheHome);
            }
        });
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY2(cache.startsWith(QFile::decodeName(cacheHome)), qPrintable(cache));
        // Without this, the folder found at the end could have been there all along, and would not
        // show that the check made it.
        QVERIFY(!QFileInfo::exists(cache));
        LoopbackServer server;
        server.body = VersionFile(2.4);
        RunGuarded(
            [&] { CheckForNewerVersion(*platform, QStringLiteral("/nonexistent/folder/"), '.', server.host()); });
        QCOMPARE(platform->warnings, QStringList{});
        QCOMPARE(platform->messages, QStringList{"Novsia verzia zatial neexistuje :-)"});
        QVERIFY(QFileInfo(cache).isDir());
        QVERIFY(!QFile::exists(QDir(cache).filePath(QStringLiteral("calc.ver"))));
    }

    void keysTypedDuringTheFetchWaitUntilItIsOver()
    {
#ifndef MORVELLAN_QUEUED_INPUT
        QSKIP("needs Qt's platform interface headers (qt6-base-private-dev) to queue keys as a window system does");
#else
        // The keyboard focus goes to a widget only in an active window, and the key needs the box
        // to have it.
        QVERIFY(openWindow({.askToBeActive = true}));
        // The selection matters: the typed 4 replaces the 90 instead of being added to it.
        window->ComboBox1->setFocus(Qt::TabFocusReason); // "90" selected, as Tab leaves it
        QTRY_COMPARE(QApplication::focusWidget(), window->ComboBox1);

        // The user presses 4 while the request is out: the window system queues the key, as it queues
        // everything typed, and the program takes it from the queue when its event loop lets it.
        LoopbackServer server;
        server.body = VersionFile(2.4);
        server.onRequest = [&] {
            // Asynchronous delivery only puts the events into the window system's queue. Delivered
            // at once, they would reach the box inside this call and show nothing about the wait.
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    window->windowHandle(), type, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
            }
        };
        QString filmLengthWhenFetched;
        platform->fetcher = [&](const QUrl& url) {
            // Naming the base class bypasses the virtual call, so the real network fetch runs,
            // with the limits just recorded for this request.
            const FetchResult fetched =
                platform->Platform::fetch(url, platform->fetchLimits.last().first, platform->fetchLimits.last().second);
            // Read before the fetch returns to the check, the last moment at which the key must
            // not have acted.
            filmLengthWhenFetched = window->ComboBox1->text();
            return fetched;
        };
        check(server.host());
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(platform->messages, QStringList{"Novsia verzia zatial neexistuje :-)"});
        // nothing typed acted while the fetch waited: no recompute could run inside the fetch
        QCOMPARE(filmLengthWhenFetched, QStringLiteral("90"));
        // and the key is not lost: it acts as soon as the fetch is over, before the answer is shown,
        // completing 4 to 45
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("45"));
        // The result field has followed the new length, so the key went all the way through the
        // recompute and did not just change the text.
        QCOMPARE(window->Edit5->text(), QStringLiteral("2005"));
#endif
    }

    // A key held down since the check asked the server, Enter or the space bar, repeats while the
    // prompt is up (its repeats marked as such, or unmarked, a release and a press at one instant, as
    // some X servers send them): none of it answers the prompt, which stays until the user lets go and
    // answers it afresh, here No with Escape; the browser is never sent to the download.
    void aKeyHeldAsThePromptOpensAnswersNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("marked"); // the repeats marked as such
        QTest::newRow("Enter, its repeats marked") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, its repeats unmarked") << int(Qt::Key_Return) << false;
        QTest::newRow("space bar, its repeats marked") << int(Qt::Key_Space) << true;
        QTest::newRow("space bar, its repeats unmarked") << int(Qt::Key_Space) << false;
    }

    void aKeyHeldAsThePromptOpensAnswersNothing()
    {
#ifndef MORVELLAN_QUEUED_INPUT
        QSKIP("needs Qt's platform interface headers (qt6-base-private-dev) to queue keys as a window system does");
#else
        QFETCH(int, key);
        QFETCH(bool, marked);
        QVERIFY(openWindow({.askToBeActive = true}));
        LoopbackServer server;
        server.body = VersionFile(2.5);
        using morvellan::testing::Repeats;
        // The window is the fallback receiver: between the fetch and the prompt's activation
        // nothing may have the keyboard, and the press still needs somewhere to go.
        morvellan::testing::HeldKey held(Qt::Key(key), marked ? Repeats::Marked : Repeats::Unmarked,
                                         window->windowHandle());
        server.onRequest = [&] { held.press(); }; // taken as the fetch is over, before the prompt opens
        // The prompt has to be a real dialog, as a recorded answer would leave the keys nothing to
        // act on.
        platform->realConfirmations = true;
        bool openThroughout = false;
        QTimer whileAsked;
        whileAsked.setInterval(10);
        // The check does not return while the prompt is up, so the keys are sent from a timer that
        // runs in the prompt's own event loop. It keeps looking until the prompt is there and
        // active.
        connect(&whileAsked, &QTimer::timeout, this, [&] {
            // A guarded pointer, which turns null if one of the repeats closes the prompt and it
            // is deleted.
            const QPointer<QWidget> prompt = QApplication::activeModalWidget();
            if (prompt == nullptr || !prompt->isActiveWindow()) {
                return;
            }
            // Stopped before any key is sent, so the sequence runs only once.
            whileAsked.stop();
            // The time passes only in the events' stamps, 250 steps of 40 ms; the loop itself does
            // not wait.
            held.repeat(250); // ten seconds of it
            openThroughout = prompt != nullptr && prompt->isVisible();
            held.release();
            // Escape is sent only to a prompt that is still up. After an early close it would land
            // in another window, and without it an open prompt would keep the check from ever
            // returning.
            if (openThroughout) {
                held.tap(Qt::Key_Escape);
            }
        });
        whileAsked.start();
        check(server.host());
        QCOMPARE(platform->confirmations, QStringList{"Bola najdená novsia verzia (2.5).  Stiahnut ?"});
        // Checked before the early close, so that a failure names the worse result, the address
        // the browser was sent to.
        QVERIFY2(platform->opened.isEmpty(),
                 qPrintable(QStringLiteral("the held key answered the prompt: the browser was sent to ") +
                            platform->opened.value(0).toString()));
        QVERIFY2(openThroughout, "the held key closed the prompt");
#endif
    }

    void versionIsWrittenWithTheDecimalSeparator()
    {
        LoopbackServer server;
        server.body = VersionFile(2.41);
        platform->answers << DialogAnswer::No;
        // The separator changes only how the number is written: the file still holds the double
        // 2.41, and the prompt shows 2,41.
        check(server.host(), ',');
        QCOMPARE(platform->confirmations, QStringList{"Bola najdená novsia verzia (2,41).  Stiahnut ?"});
    }

    // The globe of a window on a comma desktop: the prompt writes the version as the desktop does.
    void globeButtonPromptsInTheDesktopsDecimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("C") << "C"
                           << "Bola najdená novsia verzia (2.5).  Stiahnut ?";
        QTest::newRow("sk_SK") << "sk_SK"
                               << "Bola najdená novsia verzia (2,5).  Stiahnut ?";
    }

    void globeButtonPromptsInTheDesktopsDecimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, prompt);
        LoopbackServer server;
        server.body = VersionFile(2.5);
        QVERIFY(openWindow({.wait = morvellan::testing::WindowOptions::Wait::Nothing}));
        // Set on the window alone, after it has opened: the separator must be taken from the
        // window when the globe is clicked, not from the program's default locale.
        window->setLocale(QLocale(locale));
        // the build's server is this test's, on the loopback
        platform->fetcher = [&](const QUrl& url) {
            return platform->Platform::fetch(QUrl(QStringLiteral("http://") + server.host() + url.path()),
                                             kVersionFileLimit, kFetchTimeoutMs);
        };
        platform->answers << DialogAnswer::No;
        QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);
        QCOMPARE(platform->warnings, QStringList{});
        QCOMPARE(platform->confirmations, QStringList{prompt});
    }

    void readVersionNumberTakesTheFirstEightBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("version");

        QTest::newRow("exactly 8") << VersionFile(2.5) << true << 2.5;
        QTest::newRow("more") << VersionFile(3.0) + "abc" << true << 3.0;
        // Written out by hand, so the byte order is checked without VersionFile: read from its
        // last byte, it is 0x4004000000000000, which is 2.5. Read the other way round it would be
        // a different number.
        QTest::newRow("little-endian") << QByteArray::fromHex("0000000000000440") << true << 2.5;
        QTest::newRow("7 bytes") << QByteArray(7, '\0') << false << 0.0;
    }

    void readVersionNumberTakesTheFirstEightBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        QFETCH(double, version);
        const auto read = ReadVersionNumber(file);
        QCOMPARE(read.has_value(), readable);
        // An empty optional must not be dereferenced, so the number is compared only where one is
        // expected.
        if (readable) {
            QCOMPARE(*read, version);
        }
    }

    void globeButtonAsksThisBuildsServerFromTheProgramFolder()
    {
        QVERIFY(openWindow({.wait = morvellan::testing::WindowOptions::Wait::Nothing}));
        QList<Qt::CursorShape> cursorsWhileFetching;
        platform->fetcher = [&](const QUrl&) {
            const QCursor* busy = QGuiApplication::overrideCursor();
            // The blank shape stands for no override cursor at all: a missing busy cursor then
            // fails the comparison below instead of being read through a null pointer.
            cursorsWhileFetching << (busy != nullptr ? busy->shape() : Qt::BlankCursor);
            // An HTTP error ends the check with the connection warning, so the case needs neither
            // a server nor an answer to a prompt.
            return FetchResult{FetchResult::Outcome::HttpError, 404, {}};
        };
        QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);
        QCOMPARE(cursorsWhileFetching, QList<Qt::CursorShape>{Qt::WaitCursor});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // and the pointer is the window's own again
        // One entry only: a click asks once, for the version file on the host this build names.
        QCOMPARE(platform->fetched,
                 QList<QUrl>{QUrl(QStringLiteral("http://") + UpdateHost() + QStringLiteral("/calc.ver"))});
        // at most 64 KiB, within 10 s: a slow but healthy server still answers in time
        QCOMPARE(platform->fetchLimits, (QList<std::pair<qint64, int>>{{65536, 10000}}));
        QCOMPARE(platform->warnings, QStringList{ConnectionWarning(UpdateHost())});
        // The slash at the end belongs to the path, as the check appends the copy's name to it
        // directly.
        QCOMPARE(window->GetAppPath(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    }
};

MORVELLAN_GUI_TEST_MAIN(TestVersionCheck)
#include "test_version_check.moc"

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The version check with the real HTTP module file, as the program looks for it beside itself. This
// test's executable lives in a folder of its own, so each case can put there what a user's system
// might hold at the first check: no module, a file that is no module, or a module built for another
// version of its interface. That check must fail with the program's own warning, and a good module
// put in place afterwards must be found at the next check, without a restart. Each case runs in a
// process of its own, as the program loads its module once for good.

#include "gui_harness.h"
#include "update/version_check.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

using namespace morvellan;
using morvellan::testing::RecordingPlatform;

namespace {

const QString kCheckFailed = QStringLiteral("Kontrola neuspesna !");
const QString kNoNewerVersion = QStringLiteral("Novsia verzia zatial neexistuje :-)");
const char* const kInCaseProcess = "MORVELLAN_HTTP_MODULE_CASE";

// The update server: answers each GET with an 8-byte version file holding 2.0, older than the program.
class VersionServer : public QTcpServer {
public:
    QStringList requests;

    VersionServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    requests << QString::fromLatin1(request.left(request.indexOf("\r\n")));
                    QByteArray version(8, '\0');
                    qToLittleEndian(2.0, version.data());
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n" + version);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
};

// where the program looks for its module: beside itself
QString ModuleBesideTheProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libmorvellan_http.so");
}

} // namespace

class TestHttpModule : public QObject {
    Q_OBJECT

    const bool inCaseProcess = qEnvironmentVariableIsSet(kInCaseProcess);

private slots:
    void aModuleThatCannotServeIsRefusedAndLookedForAgain_data()
    {
        QTest::addColumn<QString>("atFirst"); // what lies where the module belongs at the first check
        QTest::addColumn<bool>("replaceable"); // whether a good module put there then is found at the next
        QTest::newRow("no module") << QString() << true;
        QTest::newRow("a file that is no module") << QStringLiteral("not a module") << true;
        // a loaded library stays loaded: the stale one is only refused, at every check
        QTest::newRow("a module built for another interface version") << QStringLiteral(STALE_MODULE) << false;
    }

    void aModuleThatCannotServeIsRefusedAndLookedForAgain()
    {
        QFETCH(QString, atFirst);
        QFETCH(bool, replaceable);
        const QString module = ModuleBesideTheProgram();
        if (!inCaseProcess) {
            QFile::remove(module);
            if (atFirst == QLatin1String(STALE_MODULE)) {
                QVERIFY(QFile::copy(atFirst, module));
            } else if (!atFirst.isEmpty()) {
                QFile garbage(module);
                QVERIFY(garbage.open(QIODevice::WriteOnly));
                garbage.write(atFirst.toUtf8());
            }
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kInCaseProcess), QStringLiteral("1"));
            run.setProcessEnvironment(environment);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("aModuleThatCannotServeIsRefusedAndLookedForAgain:") + QTest::currentDataTag()});
            QVERIFY(run.waitForFinished(60000));
            const QByteArray said = run.readAll();
            QFile::remove(module);
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, said.constData());
            const QByteArray passed =
                QByteArray("PASS   : TestHttpModule::aModuleThatCannotServeIsRefusedAndLookedForAgain(") +
                QTest::currentDataTag() + ')';
            QVERIFY2(said.contains(passed), said.constData()); // the case ran there, not skipped
            return;
        }
        // in the case's own process: the checks as the window makes them
        RecordingPlatform platform;
        VersionServer server;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        CheckForNewerVersion(platform, folder.path() + QLatin1Char('/'), '.', server.host());
        QCOMPARE(platform.warnings, QStringList{kCheckFailed});
        QCOMPARE(platform.confirmations, QStringList());
        QCOMPARE(server.requests, QStringList());
        if (!replaceable) {
            return;
        }
        QFile::remove(module);
        QVERIFY(QFile::copy(QStringLiteral(GOOD_MODULE), module));
        platform.warnings.clear();
        CheckForNewerVersion(platform, folder.path() + QLatin1Char('/'), '.', server.host());
        QCOMPARE(platform.warnings, QStringList());
        QCOMPARE(platform.messages, QStringList{kNoNewerVersion});
        QCOMPARE(server.requests, QStringList{QStringLiteral("GET /calc.ver HTTP/1.1")});
    }
};

MORVELLAN_GUI_TEST_MAIN(TestHttpModule)

#include "test_http_module.moc"

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tool reads no command line: Qt's own options, which would mirror, move or restyle the window,
// change nothing either.

#include "gui_harness.h"

#include <QScreen>
#include <QStyle>

using namespace morvellan;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void qtOptionsOnTheCommandLineChangeNothing()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0);

        testing::RecordingPlatform platform;
        static_cast<Application*>(qApp)->setPlatform(&platform);
        TCalculator window(platform);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(window.ComboBox1->geometry().topLeft(), QPoint(104, 32)); // not mirrored
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        QTRY_VERIFY((window.frameGeometry().center() - screenCentre).manhattanLength() <= 2); // not at +10+10
        QCOMPARE(morvellan::testing::ShownTitle(&window), QStringLiteral("Morvellan"));
        static_cast<Application*>(qApp)->setPlatform(nullptr);
    }
};

int main(int argc, char** argv)
{
    morvellan::testing::PrepareEnvironment();
    // what a user might type after the program's name
    char reverse[] = "-reverse", geometry[] = "-geometry", where[] = "+10+10", style[] = "-style",
         windows[] = "windows", title[] = "-qwindowtitle", other[] = "Other";
    char* arguments[] = {argv[0], reverse, geometry, where, style, windows, title, other, nullptr};
    int count = 8;
    morvellan::Application app(count, arguments);
    morvellan::testing::ModalWatchdog watchdog;
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_command_line.moc"

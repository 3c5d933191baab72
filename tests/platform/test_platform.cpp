// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real platform layer: its dialogs as the user sees them, the clipboard and event dispatching.

#include "gui_harness.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

using namespace morvellan;

Q_DECLARE_METATYPE(morvellan::DialogAnswer)

namespace {

struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Runs action on the message box as soon as it is open, after noting what it shows.
void WhenDialogOpens(SeenDialog& seen, std::function<void(QMessageBox*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isActiveWindow()) {
            return; // a window manager activates the dialog a little after it shows: keys go nowhere before
        }
        timer->stop();
        timer->deleteLater();
        seen.title = morvellan::testing::ShownTitle(box);
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
        }
        if (box->defaultButton() != nullptr) {
            seen.defaultButton = box->defaultButton()->text();
        }
        action(box);
    });
    timer->start();
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

    Platform platform;

public:
    // How a case answers the confirmation: on the box itself, or with real key presses from outside,
    // which need an X server.
    enum class Answering {
        Enter,
        Escape,
        CloseFromTheTitleBar,
        ClickNo,
        AltN,
        TabEnter, // from outside
        TabTabEnter, // from outside
    };
    Q_ENUM(Answering)

private slots:
    // The warning, the plain message and the error report: each as the user sees it, with its title,
    // icon, text and one OK button, and closed as a user closes it.
    void eachDialogShowsItsTitleIconTextAndOneButton_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shown");
        QTest::newRow("warning, its own caption, closed with Return")
            << "warning"
            << "Vkladaj len celé císla !!!"
            << "Return"
            << "Warning" << int(QMessageBox::Warning) << "Vkladaj len celé císla !!!";
        QTest::newRow("plain message, titled with the tool's name, closed with Escape")
            << "message"
            << "Novsia verzia zatial neexistuje :-)"
            << "Escape"
            << "Morvellan" << int(QMessageBox::NoIcon) << "Novsia verzia zatial neexistuje :-)";
        QTest::newRow("error report, the error icon and a full stop, closed with a click")
            << "error"
            << "Invalid floating point operation"
            << "click"
            << "Morvellan" << int(QMessageBox::Critical) << "Invalid floating point operation.";
    }

    void eachDialogShowsItsTitleIconTextAndOneButton()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, closedBy);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, shown);
        SeenDialog seen;
        WhenDialogOpens(seen, [closedBy](QMessageBox* box) {
            if (closedBy == QLatin1String("click")) {
                box->buttons().first()->click();
            } else {
                QTest::keyClick(box, closedBy == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
            }
        });
        if (kind == QLatin1String("warning")) {
            platform.showWarning(text);
        } else if (kind == QLatin1String("message")) {
            platform.showMessage(text);
        } else {
            platform.showError(text);
        }
        QCOMPARE(seen.title, title);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    // With two monitors (MORVELLAN_SCREENS=2: two RandR monitors side by side on one X screen) a warning
    // opens centred on the monitor its window is on, not on the primary one.
    void aWarningOpensOnItsWindowsScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("window on the first screen") << 0;
        QTest::newRow("window on the second screen") << 1;
    }

    void aWarningOpensOnItsWindowsScreen()
    {
        QFETCH(int, screen);
        if (qEnvironmentVariableIntValue("MORVELLAN_SCREENS") != 2) {
            QSKIP("needs two screens: MORVELLAN_SCREENS=2 under tests/sessions/under_window_manager.sh");
        }
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Morvellan"));
        window.resize(200, 100);
        window.move(QGuiApplication::screens().at(screen)->availableGeometry().topLeft() + QPoint(40, 40));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.screen(), QGuiApplication::screens().at(screen));
        // the free area as the window manager gives it once it manages the window, as the warning is placed
        const QRect area = QGuiApplication::screens().at(screen)->availableGeometry();
        QRect shownAt;
        SeenDialog seen;
        WhenDialogOpens(seen, [&shownAt](QMessageBox* box) {
            shownAt = box->frameGeometry();
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform.showWarning(QStringLiteral("Vkladaj len celé císla !!!"));
        QVERIFY2(area.contains(shownAt),
                 qPrintable(QStringLiteral("the warning, %1, is not inside the screen's free area %2")
                                .arg(morvellan::testing::RectText(shownAt), morvellan::testing::RectText(area))));
        // about its middle (the window manager frames it, and may nudge it), well away from the other screen
        const QPoint off = shownAt.center() - area.center();
        QVERIFY2(std::abs(off.x()) < area.width() / 6 && std::abs(off.y()) < area.height() / 6,
                 qPrintable(QStringLiteral("the warning, %1, is %2,%3 off the centre of the screen's free area %4")
                                .arg(morvellan::testing::RectText(shownAt))
                                .arg(off.x())
                                .arg(off.y())
                                .arg(morvellan::testing::RectText(area))));
    }

    // The error report's text, a plain function: a full stop after the failure's text unless it ends in
    // one or in a character that sorts before it.
    void errorReportAddsAFullStop_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");

        QTest::newRow("plain text") << "Cannot open clipboard"
                                    << "Cannot open clipboard.";
        QTest::newRow("conversion") << "'' is not a valid floating point value"
                                    << "'' is not a valid floating point value.";
        QTest::newRow("full stop already") << "Done."
                                           << "Done.";
        QTest::newRow("exclamation sorts before") << "Kontrola neuspesna !"
                                                  << "Kontrola neuspesna !";
        QTest::newRow("parenthesis sorts before") << "(x)"
                                                  << "(x)";
        QTest::newRow("blank sorts before") << "a "
                                            << "a ";
        QTest::newRow("slash sorts after") << "a/"
                                           << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorReportAddsAFullStop()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReportText(failure), shown);
    }

    void confirmationAnswers_data()
    {
        QTest::addColumn<Answering>("how");
        QTest::addColumn<DialogAnswer>("answer");

        QTest::newRow("Enter takes the default, Yes") << Answering::Enter << DialogAnswer::Yes;
        QTest::newRow("Escape answers No") << Answering::Escape << DialogAnswer::No;
        QTest::newRow("closing from the title bar answers Cancel")
            << Answering::CloseFromTheTitleBar << DialogAnswer::Cancel;
        QTest::newRow("clicking No") << Answering::ClickNo << DialogAnswer::No;
        QTest::newRow("Alt+N") << Answering::AltN << DialogAnswer::No;
        // real key presses, from outside (under a window manager): the same key pressed again after its
        // release counts again, so two Tabs go round the two buttons and back to Yes
        QTest::newRow("Tab and Enter: No") << Answering::TabEnter << DialogAnswer::No;
        QTest::newRow("Tab, Tab and Enter: round to Yes") << Answering::TabTabEnter << DialogAnswer::Yes;
    }

    void confirmationAnswers()
    {
        QFETCH(Answering, how);
        QFETCH(DialogAnswer, answer);
        const bool fromOutside = how == Answering::TabEnter || how == Answering::TabTabEnter;
        if (fromOutside && QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("real key presses need an X server: this row runs under openbox");
        }
        SeenDialog seen;
        WhenDialogOpens(seen, [how](QMessageBox* box) {
            switch (how) {
            case Answering::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Answering::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Answering::CloseFromTheTitleBar:
                box->close();
                break;
            case Answering::ClickNo:
                box->buttons().at(1)->click();
                break;
            case Answering::AltN:
                QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
                break;
            case Answering::TabEnter:
            case Answering::TabTabEnter: {
                const int tabs = how == Answering::TabEnter ? 1 : 2;
                QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")};
                keys << QStringList(tabs, QStringLiteral("Tab")) << QStringLiteral("Return");
                QProcess::startDetached(QStringLiteral("xdotool"), keys);
                break;
            }
            }
        });
        QCOMPARE(platform.askConfirmation(QStringLiteral("Bola najdená novsia verzia (2.5).  Stiahnut ?")), answer);
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, (QStringList{"&Yes", "&No"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
        QCOMPARE(seen.text, QStringLiteral("Bola najdená novsia verzia (2.5).  Stiahnut ?"));
    }

    void clipboardIsReplacedWithPlainText()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        platform.setClipboardText(QStringLiteral("5859"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5859"));
    }

    void dispatchRunsEveryPendingEvent()
    {
        int delivered = 0;
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver, [&] { ++delivered; }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            &receiver, [&] { ++delivered; }, Qt::QueuedConnection);
        platform.dispatchPendingEvents();
        QCOMPARE(delivered, 2);
    }
};

MORVELLAN_GUI_TEST_MAIN(TestPlatform)
#include "test_platform.moc"

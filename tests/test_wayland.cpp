// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window natively under a real Wayland compositor (weston, tests/under_wayland.sh), driven with real
// key presses and clicks from outside: typing, Enter, a warning, a clipboard copy read back with
// wl-paste, and every way to ask for maximising, none of which may end the program or change its size.

#include "gui_harness.h"
#include "window/calc_f.h"
#include "window/client_side_frame.h"
#include "window/completing_combo_box.h"
#include "window/keyed_line_edit.h"

#include <QClipboard>
#include <QMessageBox>
#include <QToolButton>
#include <QWindow>

#include <optional>

using namespace morvellan;
using morvellan::testing::RecordingPlatform;

namespace {

int Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// What the compositor shows, from the virtual display it draws into.
QImage Screen()
{
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(30000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where a window lies on the screen, found by its top rows pixel for pixel (its title and header, which
// no caret, focus or hover changes); a compositor does not tell a Wayland client where its window is.
std::optional<QRect> FindOnScreen(QWidget& window, int rows = 36)
{
    const QImage picture = window.grab(QRect(0, 0, window.width(), rows)).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = Screen();
    if (picture.isNull() || screen.isNull()) {
        return std::nullopt;
    }
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            bool same = true;
            for (int row = 0; same && row < picture.height(); row += 7) {
                for (int column = 0; same && column < picture.width(); column += 5) {
                    same = picture.pixel(column, row) == screen.pixel(x + column, y + row);
                }
            }
            if (same) {
                return QRect(QPoint(x, y), window.size());
            }
        }
    }
    return std::nullopt;
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingPlatform> platform;
    TCalculator* window = nullptr; // the frame owns it
    std::unique_ptr<ClientSideFrame> frame;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(ClientSideFrame::Wanted());
        platform = std::make_unique<RecordingPlatform>();
        platform->realDialogs = true;
        static_cast<Application*>(qApp)->setPlatform(platform.get());
        window = new TCalculator(*platform);
        frame = std::make_unique<ClientSideFrame>(*window);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QTRY_VERIFY(frame->isActiveWindow()); // the compositor gives a new window the keyboard
        QCOMPARE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700")}), 0);
    }

    void cleanupTestCase()
    {
        frame.reset();
        static_cast<Application*>(qApp)->setPlatform(nullptr);
    }

    void theTitleBarIsTheWindowsOwnWithoutMaximise()
    {
        QCOMPARE(frame->windowHandle()->frameMargins(), QMargins()); // Qt draws no title bar of its own
        QStringList buttons;
        for (const QToolButton* button : frame->titleStrip()->findChildren<QToolButton*>()) {
            buttons << button->objectName();
        }
        QCOMPARE(buttons, (QStringList{"SystemMenu", "Minimize", "Close"}));
        QCOMPARE(window->size(), QSize(481, 354));
        QCOMPARE(frame->size(), QSize(481, 354 + TitleStrip::kHeight));
        // and the screen shows exactly that: the strip and the window, nothing drawn around them
        QTRY_VERIFY_WITH_TIMEOUT(FindOnScreen(*frame).has_value(), 10000);
    }

    void typingAndEnterRecompute()
    {
        QCOMPARE(window->focusWidget(), window->ComboBox1);
        QCOMPARE(window->ComboBox1->lineEdit()->selectedText(), QStringLiteral("90"));
        QCOMPARE(Xdotool({QStringLiteral("type"), QStringLiteral("120")}), 0);
        QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("5346"));
        QCOMPARE(window->Label2->text(), QStringLiteral("119%"));
        QTRY_COMPARE(window->focusWidget(), window->ComboBox3);
    }

    void aWarningOpensOverTheWindowAndReturnAnswersIt()
    {
        QRect warningOnScreen;
        QWidget* owner = nullptr;
        QWindow* transientFor = nullptr;
        platform->answerWarning = [&](QWidget* box) {
            owner = box->parentWidget();
            transientFor = box->windowHandle()->transientParent();
            QTRY_VERIFY_WITH_TIMEOUT(box->isActiveWindow(), 10000);
            std::optional<QRect> found;
            QTRY_VERIFY_WITH_TIMEOUT((found = FindOnScreen(*box, 20)).has_value(), 10000);
            warningOnScreen = found.value_or(QRect());
            Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        };
        // from the video box to the first menu length, empty it, Enter
        QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                          QStringLiteral("Tab"), QStringLiteral("BackSpace"), QStringLiteral("Return")}),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(platform->warnings, QStringList{"Vkladaj len celé císla !!!"}, 15000);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        platform->answerWarning = nullptr;
        // transient for the window, which is what a compositor places a dialog by (weston places it
        // on its own all the same)
        QCOMPARE(owner, frame.get());
        QCOMPARE(transientFor, frame->windowHandle());
        QVERIFY(!warningOnScreen.isEmpty()); // and it was on the screen, in front
        // the length back to 0, typed
        QTRY_VERIFY(frame->isActiveWindow());
        QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("0")}), 0);
        QTRY_COMPARE(window->ComboBox6->text(), QStringLiteral("0"));
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("5346"));
    }

    void aCopyReadsBackWithWlPaste_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Alt+B: bit/s") << "alt+b" << "6000000";
        QTest::newRow("Alt+K: kbit/s") << "alt+k" << "5859";
    }

    void aCopyReadsBackWithWlPaste()
    {
        QFETCH(QString, keys);
        QFETCH(QString, copied);
        QCOMPARE(Xdotool({QStringLiteral("key"), keys}), 0);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        QProcess paste;
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        // the program serves the clipboard from its event loop, which must keep running meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(paste.state(), QProcess::NotRunning, 15000);
        QCOMPARE(QString::fromUtf8(paste.readAllStandardOutput()), copied);
    }

    void noWayOfMaximisingEndsTheProgramOrResizesIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a double click on the title bar") << "double click";
        QTest::newRow("the compositor's maximise key, Super+Shift+M") << "super+shift+m";
        QTest::newRow("the compositor's full-screen key, Super+Shift+F") << "super+shift+f";
    }

    void noWayOfMaximisingEndsTheProgramOrResizesIt()
    {
        QFETCH(QString, how);
        const QString total = window->Edit5->text();
        if (how == QLatin1String("double click")) {
            std::optional<QRect> framed;
            QTRY_VERIFY_WITH_TIMEOUT((framed = FindOnScreen(*frame)).has_value(), 10000);
            const QPoint title = framed->topLeft() + QPoint(framed->width() / 2, TitleStrip::kHeight / 2);
            QCOMPARE(Xdotool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
                              QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                              QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1"),
                              QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700")}),
                     0); // the pointer away again: the compositor draws it over the window
        } else {
            QCOMPARE(Xdotool({QStringLiteral("key"), how}), 0);
        }
        QTest::qWait(1500); // long enough for the compositor to ask and the window to answer
        QTRY_COMPARE(frame->size(), frame->ownSize());
        QVERIFY(!(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
        QCOMPARE(window->Edit5->text(), total); // still running, nothing lost
        QTRY_VERIFY_WITH_TIMEOUT(FindOnScreen(*frame).has_value(), 10000);
    }
};

MORVELLAN_GUI_TEST_MAIN(TestWayland)

#include "test_wayland.moc"

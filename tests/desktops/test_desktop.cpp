// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the desktops users run (tests/sessions/under_desktop.sh): weston, GNOME's mutter and KDE's KWin,
// under Wayland and X11, driven with real key presses and clicks from outside: typing, Enter, a warning,
// a clipboard copy read back by another program, and every way the desktop has to ask for maximising,
// none of which may end the program, move it or change its size.

#include "desktop_session.h"
#include "gui_harness.h"
#include "window/form/calc_f.h"
#include "window/frame/client_side_frame.h"
#include "window/frame/top_level_window.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/keyed_line_edit.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QToolButton>
#include <QWindow>

#include <optional>

using namespace morvellan;
using namespace morvellan::testing;

namespace {

// Where a window lies on the screen, found by a part of it pixel for pixel; a compositor does not tell a
// Wayland client where its window is.
std::optional<QRect> FindOnScreen(QWidget& window, const QRect& part)
{
    const QImage picture = window.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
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
                return QRect(QPoint(x, y) - part.topLeft(), window.size());
            }
        }
    }
    return std::nullopt;
}

// Where a window lies on the screen, found by its top rows: its title and header, which no caret, focus or
// hover changes.
std::optional<QRect> FindOnScreen(QWidget& window, int rows = 36)
{
    return FindOnScreen(window, QRect(0, 0, window.width(), rows));
}

// The value of one X11 property of a window, as xprop writes it.
QString X11Property(const QWidget& window, const char* name)
{
    return Run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(name)});
}

// How often the program asked the Wayland compositor for a request, e.g. "set_maximized", as the
// compositor logged what it received (tests/sessions/under_desktop.sh, MORVELLAN_TRACE_REQUESTS=1).
int RequestsReceived(const char* request)
{
    QFile log(qEnvironmentVariable("MORVELLAN_DESKTOP_LOG"));
    if (!log.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return int(log.readAll().count(QByteArray(".") + request + '('));
}

// The pointer moved onto a spot of a widget, and on by a pixel and back as a hand rests there, until the
// program has heard that the pointer is over the widget (a compositor starved of the machine's cores
// tells it late); false when it never hears.
bool PointerRestsOn(QPoint spot, const QWidget& widget)
{
    int step = 0;
    return Within(15000, [&] {
        const QPoint at = spot + QPoint(step++ % 2, 0);
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        return QTest::qWaitFor([&] { return widget.underMouse(); }, 300);
    });
}

} // namespace

class TestDesktop : public WindowTest {
    Q_OBJECT

    const Desktop desktop = CurrentDesktop();

    // Where a user double-clicks the title bar of the form found on the screen: the middle of the
    // program's strip right above it, or a point of the desktop's title bar above it.
    QPoint titleBarOf(const QRect& form) const
    {
        return desktop.drawsTitleBars() ? QPoint(form.center().x(), form.top() - 10)
                                        : QPoint(form.center().x(), form.top() - TitleStrip::kHeight / 2);
    }

    // The program's own strip on the screen as a test of it starts.
    struct Strip {
        ClientSideFrame* frame = nullptr;
        QRect before; // where the frame lies on the screen
        int middle = 0; // the row through the middle of the strip on the screen
    };

    // The strip found for a test of it; nothing where the test has skipped (the desktop draws the title
    // bar) or failed (no frame, or not on the screen).
    void findTheStrip(std::optional<Strip>& found)
    {
        found.reset();
        if (desktop.drawsTitleBars()) {
            QSKIP("the desktop draws the title bar here, and moves and minimises the window itself");
        }
        auto* frame = qobject_cast<ClientSideFrame*>(shown.get());
        QVERIFY(frame != nullptr);
        std::optional<QRect> before;
        QVERIFY2(Within(10000, [&] { return (before = FindOnScreen(*frame)).has_value(); }),
                 "the frame shows on the screen");
        found = Strip{frame, *before, before->top() + TitleStrip::kHeight / 2};
    }

    // The title's letters on the screen, checked to be Morvellan's: where they lie (ink) within the part
    // of the strip between the icon and the buttons (between).
    void readTheTitle(const Strip& found, QRect& between, QRect& ink)
    {
        // the letters on the screen between the icon and the buttons: all that differs from the
        // strip's own colour there, as wide as the title set in the strip's bold face
        const QImage screen = Screen();
        between = QRect(found.before.left() + TitleStrip::kHeight, found.before.top(),
                        found.before.width() - 3 * TitleStrip::kHeight, TitleStrip::kHeight);
        const QRgb background = screen.pixel(between.topLeft() + QPoint(1, 1));
        ink = QRect();
        for (int y = between.top(); y <= between.bottom(); ++y) {
            for (int x = between.left(); x <= between.right(); ++x) {
                if (screen.pixel(x, y) != background) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        QFont bold = found.frame->titleStrip()->font();
        bold.setBold(true);
        const QRect title = QFontMetrics(bold).tightBoundingRect(QStringLiteral("Morvellan"));
        QVERIFY2(!ink.isEmpty(), "the strip shows no title");
        QVERIFY2(qAbs(ink.width() - title.width()) <= 3 && qAbs(ink.height() - title.height()) <= 3,
                 qPrintable(QStringLiteral("the strip shows %1x%2 px of letters, not Morvellan's %3x%4")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(title.width())
                                .arg(title.height())));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!desktop.name.isEmpty(), "runs under tests/sessions/under_desktop.sh");
        QCOMPARE(QGuiApplication::platformName(), desktop.x11() ? QStringLiteral("xcb") : QStringLiteral("wayland"));
        auto withRealDialogs = std::make_unique<RecordingPlatform>();
        withRealDialogs->realDialogs = true;
        // as the program shows it, and the desktop gives a new window the keyboard
        const bool opened =
            openWindow({.platform = std::move(withRealDialogs), .asTheProgramShowsIt = true, .timeoutMs = 10000});
        QVERIFY2(opened,
                 qPrintable(desktop.x11() ? KeyboardOnX11(shown->winId()) : QStringLiteral("no window active")));
        QCOMPARE(PointerToRest(), 0);
    }

    void cleanupTestCase() { closeWindow(); }

    void theTitleBarIsTheDesktopsWhereItDrawsOne()
    {
        QCOMPARE(window->size(), QSize(481, 354));
        auto* frame = qobject_cast<ClientSideFrame*>(shown.get());
        if (!desktop.drawsTitleBars()) {
            // the program's own strip, without maximise, and Qt draws no title bar of its own
            QVERIFY(frame != nullptr);
            QCOMPARE(shown->windowHandle()->frameMargins(), QMargins());
            QStringList buttons;
            for (const QToolButton* button : frame->titleStrip()->findChildren<QToolButton*>()) {
                buttons << button->objectName();
            }
            QCOMPARE(buttons, (QStringList{"SystemMenu", "Minimize", "Close"}));
            QCOMPARE(frame->size(), QSize(481, 354 + TitleStrip::kHeight));
            std::optional<QRect> framed;
            // the strip and the form, with nothing drawn around them
            QVERIFY2(Within(10000, [&] { return (framed = FindOnScreen(*frame)).has_value(); }),
                     "the frame shows on the screen");
            // and the form itself right below the strip, as the user sees it, not out of sight inside
            const std::optional<QRect> form = FindOnScreen(*window);
            QVERIFY2(form.has_value(), "the form shows inside its frame");
            QCOMPARE(form->topLeft(), framed->topLeft() + QPoint(0, TitleStrip::kHeight));
            return;
        }
        // the desktop's own title bar above the form, and no strip of the program's
        QCOMPARE(shown.get(), static_cast<QWidget*>(window));
        QVERIFY(window->findChildren<TitleStrip*>().isEmpty());
        std::optional<QRect> form;
        QVERIFY2(Within(10000, [&] { return (form = FindOnScreen(*window)).has_value(); }),
                 "the form shows on the screen");
        if (desktop.x11()) {
            // the window manager's frame, with the title bar above the window
            const QStringList extents =
                X11Property(*window, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
            QCOMPARE(extents.size(), 4);
            QVERIFY(extents[2].trimmed().toInt() >= 20);
        } else {
            // what lies above the form is the compositor's title bar: it goes with the window when it hides
            const QImage shownScreen = Screen();
            shown->hide();
            QVERIFY2(Within(10000, [&] { return !FindOnScreen(*window).has_value(); }),
                     "the form leaves the screen with its window");
            const QImage hiddenScreen = Screen();
            shown->show();
            QTRY_VERIFY_WITH_TIMEOUT(shown->isActiveWindow(), 10000);
            const QPoint titleBar(form->center().x(), form->top() - 10);
            QVERIFY(shownScreen.pixel(titleBar) != hiddenScreen.pixel(titleBar));
        }
        if (desktop.x11()) {
            const QString allowed = X11Property(*window, "_NET_WM_ALLOWED_ACTIONS");
            QVERIFY2(allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(allowed));
            QVERIFY2(!allowed.contains(QLatin1String("MAXIMIZE")), qPrintable(allowed));
            if (!desktop.kwin() && desktop.name != QLatin1String("xfwm4-x11")) {
                // KWin 6 and xfwm4 offer full screen to any normal window, of a fixed size or not, by their
                // own choice
                QVERIFY2(!allowed.contains(QLatin1String("FULLSCREEN")), qPrintable(allowed));
            }
        }
    }

    // Enter moves on as Tab does, to the next box, never to a button, whatever the desktop's accessibility
    // switch and registry (a screen reader's buttons): the figure typed next lands in that box.
    void enterMovesOnToTheNextBoxAndWhatIsTypedLandsThere()
    {
        const auto key = [](const QStringList& keys) { return Xdotool(QStringList{QStringLiteral("key")} + keys); };
        QCOMPARE(window->focusWidget(), window->ComboBox1);
        QCOMPARE(window->ComboBox1->lineEdit()->selectedText(), QStringLiteral("90"));
        // the film length, the video bitrate, then 5 in Audio 1, which completes it to 512
        QCOMPARE(
            key({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("5"), QStringLiteral("Return")}),
            0);
        QTRY_COMPARE(window->ComboBox2->text(), QStringLiteral("512"));
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("4199"));
        QTRY_COMPARE(window->focusWidget(), window->ComboBox4);
        // and back as it was, with the keys: Audio 1 at 224 again, the film length's 90 selected
        QCOMPARE(key({QStringLiteral("shift+Tab"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("4"),
                      QStringLiteral("Return")}),
                 0);
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("4010"));
        QCOMPARE(window->ComboBox2->text(), QStringLiteral("224"));
        QTRY_COMPARE(window->focusWidget(), window->ComboBox4);
        QCOMPARE(key({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")}), 0);
        QTRY_COMPARE(window->focusWidget(), window->ComboBox1);
        QCOMPARE(window->ComboBox1->lineEdit()->selectedText(), QStringLiteral("90"));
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
            QVERIFY2(Within(10000, [&] { return (found = FindOnScreen(*box, 20)).has_value(); }),
                     "the warning shows on the screen");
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
        QCOMPARE(owner, shown.get());
        QCOMPARE(transientFor, shown->windowHandle());
        QVERIFY(!warningOnScreen.isEmpty()); // and it was on the screen, in front
        // the length back to 0, typed
        QTRY_VERIFY(shown->isActiveWindow());
        QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("0")}), 0);
        QTRY_COMPARE(window->ComboBox6->text(), QStringLiteral("0"));
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("5346"));
    }

    void aCopyReadsBackFromTheClipboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Alt+B: bit/s") << "alt+b"
                                      << "6000000";
        QTest::newRow("Alt+K: kbit/s") << "alt+k"
                                       << "5859";
    }

    void aCopyReadsBackFromTheClipboard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, copied);
        QCOMPARE(Xdotool({QStringLiteral("key"), keys}), 0);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        // read by another program, as a paste into it would
        QProcess paste;
        if (desktop.x11()) {
            paste.start(QStringLiteral("xclip"),
                        {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        } else {
            paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        }
        // the program serves the clipboard from its event loop, which must keep running meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(paste.state(), QProcess::NotRunning, 15000);
        QCOMPARE(QString::fromUtf8(paste.readAllStandardOutput()), copied);
    }

    void noWayOfMaximisingEndsMovesOrResizesTheWindow_data()
    {
        // each desktop's own ways: its keys as it binds them by default, its title bar and window menu
        QTest::addColumn<QString>("how");
        QTest::newRow("a double click on the title bar") << "double click";
        if (desktop.name == QLatin1String("weston")) {
            QTest::newRow("weston's maximise key, Super+Shift+M") << "super+shift+m";
            QTest::newRow("weston's full-screen key, Super+Shift+F") << "super+shift+f";
        } else if (desktop.mutter()) {
            QTest::newRow("mutter's maximise key, Super+Up") << "super+Up";
            QTest::newRow("mutter's maximise toggle, Alt+F10") << "alt+F10";
        } else if (desktop.kwin()) {
            QTest::newRow("KWin's maximise key, Meta+PgUp") << "super+Prior";
            QTest::newRow("Maximize in KWin's window menu") << "window menu";
        } else if (desktop.name == QLatin1String("xfwm4-x11")) {
            QTest::newRow("xfwm4's maximise key, Alt+F10") << "alt+F10";
            QTest::newRow("xfwm4's full-screen key, Alt+F11") << "alt+F11";
        } else if (desktop.name == QLatin1String("metacity-x11")) {
            QTest::newRow("metacity's maximise key, Super+Up") << "super+Up";
            QTest::newRow("metacity's maximise toggle, Alt+F10") << "alt+F10";
        } else if (desktop.name == QLatin1String("muffin-x11")) {
            QTest::newRow("muffin's maximise toggle, Alt+F10") << "alt+F10";
        } else if (desktop.name == QLatin1String("marco-x11")) {
            QTest::newRow("marco's maximise toggle, Alt+F10") << "alt+F10";
        } else if (desktop.sway()) {
            // sway has no maximising; its full-screen key shows any window full screen, and takes it back
            QTest::newRow("sway's full-screen key, Mod+F, twice: full screen and back") << "super+f super+f";
        }
    }

    void noWayOfMaximisingEndsMovesOrResizesTheWindow()
    {
        QFETCH(QString, how);
        const QString total = window->Edit5->text();
        const QSize size = shown->size();
        const int maximiseRequests = RequestsReceived("set_maximized") + RequestsReceived("set_fullscreen");
        std::optional<QRect> before;
        QVERIFY2(Within(10000, [&] { return (before = FindOnScreen(*window)).has_value(); }),
                 "the form shows on the screen");
        if (how == QLatin1String("double click")) {
            QCOMPARE(ClickAt(titleBarOf(*before), 2), 0);
        } else if (how == QLatin1String("window menu")) {
            // a right click on the title bar opens the menu there, Maximize first (greyed out when not offered)
            const QImage withoutMenu = Screen();
            const QPoint title = titleBarOf(*before);
            QCOMPARE(
                Xdotool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
                         QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("3")}),
                0);
            QVERIFY2(Within(20000, [&] { return AMenuCameOrWent(withoutMenu); }), "a window menu opens");
            const QImage withMenu = Screen();
            QCOMPARE(ClickAt(title + QPoint(40, 12)), 0);
            QTest::qWait(300);
            QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}), 0); // the menu, still open
            QVERIFY2(Within(20000, [&] { return AMenuCameOrWent(withMenu); }), "the window menu closes");
        } else {
            // a key, or keys one after the other, a second apart
            QCOMPARE(Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("1000")} +
                             how.split(QLatin1Char(' '))),
                     0);
        }
        QTest::qWait(1500); // long enough for the desktop to ask and the window to answer
        QTRY_COMPARE(shown->size(), size);
        QVERIFY(!(shown->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
        QCOMPARE(window->Edit5->text(), total); // still running, nothing lost
        std::optional<QRect> after;
        QVERIFY2(Within(10000, [&] { return (after = FindOnScreen(*window)).has_value(); }),
                 "the form shows on the screen");
        QCOMPARE(after->topLeft(), before->topLeft());
        if (desktop.x11()) {
            QVERIFY(!X11Property(*window, "_NET_WM_STATE").contains(QLatin1String("MAXIMIZED")));
        } else {
            // nor did the program ask for it itself, even for a moment
            QCOMPARE(RequestsReceived("set_maximized") + RequestsReceived("set_fullscreen"), maximiseRequests);
        }
    }

    // Last: the program's own title strip, where the desktop draws no title bar, seen and used as a user
    // does a desktop's title bar: it shows the title, Tab never stops on it, it moves and minimises. Each
    // of these skips where the desktop draws the title bar; they run in this order on the one window, the
    // drag and the minimise, which leave the window elsewhere or minimised, last.
    void theTitleMorvellanIsWrittenOnTheStrip()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        QRect between;
        QRect ink;
        readTheTitle(*found, between, ink);
    }

    void theTitleSitsInTheMiddleOfTheStripUpAndDownAsAcross()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        QRect between;
        QRect ink;
        readTheTitle(*found, between, ink);
        if (QTest::currentTestFailed()) {
            return;
        }
        // as much of the strip free left of the letters as right of them, and above as below
        const int left = ink.left() - between.left();
        const int right = between.right() - ink.right();
        const int above = ink.top() - between.top();
        const int below = between.bottom() - ink.bottom();
        QVERIFY2(qAbs(left - right) <= 2 && qAbs(above - below) <= 3,
                 qPrintable(QStringLiteral("the title's letters leave %1 px of the strip on their left, %2 on "
                                           "their right, %3 above and %4 below")
                                .arg(left)
                                .arg(right)
                                .arg(above)
                                .arg(below)));
    }

    // Tab goes round the boxes alone, never to a button of the form's (they are a screen reader's) nor of
    // the program's own title strip (as a desktop's title bar's are not)
    void tabGoesRoundTheBoxesAloneNeverToAButton()
    {
        // from the film length through every field and round to it, with the keyboard's Tab
        const auto focused = [] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr ? focus->objectName() : QStringLiteral("nothing");
        };
        QTRY_VERIFY(shown->isActiveWindow());
        window->ComboBox1->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focused(), QStringLiteral("ComboBox1"));
        for (const QString& next : kTabOrderFromTheFilmLength) {
            QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("Tab")}), 0);
            QTRY_COMPARE(focused(), next);
        }
        QVERIFY(!(shown->windowState() & Qt::WindowMinimized));
        QCOMPARE(window->Edit5->text(), QStringLiteral("5346"));
    }

    void restingOnMinimiseAndCloseShowsTheirSlovakNames()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        const QRect before = found->before;
        const int strip = found->middle;
        // the buttons are square, as high as the strip less a margin, the close button rightmost
        const QList<std::pair<int, QString>> buttons{{2, QStringLiteral("Minimalizovať")},
                                                     {1, QStringLiteral("Zavrieť")}};
        // the pointer back at rest however the row ends, so that no tooltip or hover is left for the next
        const auto pointerBack = qScopeGuard([] { PointerToRest(); });
        for (const auto& [fromTheRight, name] : buttons) {
            const QPoint button(before.right() - fromTheRight * TitleStrip::kHeight + TitleStrip::kHeight / 2, strip);
            // onto the button and on within it: a nested compositor tells the window of the pointer's
            // arrival first, and a tooltip waits for the pointer to move over the button
            QCOMPARE(Xdotool({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                              QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
                              QString::number(button.x() + 1), QString::number(button.y() + 1), QStringLiteral("sleep"),
                              QStringLiteral("0.3"), QStringLiteral("mousemove"), QString::number(button.x() + 2),
                              QString::number(button.y() + 2)}),
                     0);
            // a tooltip deletes itself once hidden: looked for afresh each time
            const auto visibleTooltip = []() -> QLabel* {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
                        return qobject_cast<QLabel*>(widget);
                    }
                }
                return nullptr;
            };
            QString read = QStringLiteral("(no tooltip)");
            const auto tipShown = [&] {
                QLabel* tip = visibleTooltip();
                if (tip == nullptr) {
                    return false;
                }
                read = tip->text();
                // and on the screen: the right half within its border, clear of the pointer, which the
                // compositor draws on its left
                return tip->text() == name &&
                       FindOnScreen(*tip, QRect(tip->width() / 2, 2, tip->width() / 2 - 2, tip->height() - 4))
                           .has_value();
            };
            QVERIFY2(Within(10000, tipShown),
                     qPrintable(QStringLiteral("the tooltip shown reads \"%1\", not \"%2\"").arg(read, name)));
            QCOMPARE(PointerToRest(), 0);
            QVERIFY2(Within(10000, [&] { return visibleTooltip() == nullptr; }),
                     "the tooltip goes when the pointer leaves");
        }
    }

    void theStripsThreeButtonsAreFlatWithAFrameOnlyUnderThePointer()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        const QRect before = found->before;
        // each button's outermost ring of pixels, where a frame is drawn: all of it the strip's own
        // colour while the pointer is elsewhere, and not once the pointer rests on the button
        const int side = TitleStrip::kHeight - 4;
        const QList<std::pair<QString, QRect>> buttons{
            {QStringLiteral("the window menu button"), QRect(before.left() + 2, before.top() + 2, side, side)},
            {QStringLiteral("minimise"),
             QRect(before.right() - 2 * TitleStrip::kHeight + 3, before.top() + 2, side, side)},
            {QStringLiteral("close"), QRect(before.right() - TitleStrip::kHeight + 3, before.top() + 2, side, side)}};
        const auto pointerBack = qScopeGuard([] { PointerToRest(); });
        const auto framed = [](const QImage& screen, const QRect& button, QRgb background) {
            int differing = 0;
            for (int x = button.left(); x <= button.right(); ++x) {
                differing += screen.pixel(x, button.top()) != background;
                differing += screen.pixel(x, button.bottom()) != background;
            }
            for (int y = button.top() + 1; y < button.bottom(); ++y) {
                differing += screen.pixel(button.left(), y) != background;
                differing += screen.pixel(button.right(), y) != background;
            }
            return differing;
        };
        const int ring = 4 * (side - 1);
        const QImage atRest = Screen();
        const QRgb background = atRest.pixel(before.left() + TitleStrip::kHeight + 1, before.top() + 1);
        for (const auto& [name, button] : buttons) {
            QVERIFY2(framed(atRest, button, background) == 0,
                     qPrintable(QStringLiteral("%1 shows a frame at rest: %2 of the %3 pixels of its edge are not "
                                               "the strip's colour")
                                    .arg(name)
                                    .arg(framed(atRest, button, background))
                                    .arg(ring)));
        }
        const QStringList objects{QStringLiteral("SystemMenu"), QStringLiteral("Minimize"), QStringLiteral("Close")};
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const auto& [name, button] = buttons.at(i);
            // onto the button, and on within it as a hand moves, until the program hears the pointer is
            // there: a nested compositor on a busy machine tells the window of the pointer late
            auto* widget = found->frame->titleStrip()->findChild<QToolButton*>(objects.at(i));
            QVERIFY(widget != nullptr);
            QVERIFY2(PointerRestsOn(button.center(), *widget),
                     qPrintable(name + QStringLiteral(" never under the pointer")));
            QVERIFY2(Within(10000, [&] { return framed(Screen(), button, background) > ring / 2; }),
                     qPrintable(name + QStringLiteral(" shows no frame under the pointer")));
        }
    }

    void aClickOnTheIconOpensTheWindowMenuRightBelowItCloseWithAltF4()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        const QRect before = found->before;
        const int strip = found->middle;
        // the menu read while it is open: it runs in a loop of its own until it closes
        const QImage withoutMenu = StillScreen();
        QStringList items;
        std::optional<QRect> menu;
        QTimer whileOpen;
        whileOpen.setInterval(50);
        connect(&whileOpen, &QTimer::timeout, this, [&] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (open == nullptr || !open->isVisible()) {
                return;
            }
            whileOpen.stop();
            for (const QAction* action : open->actions()) {
                // as the menu shows an item: its text, and its key on the right
                const QString key = action->shortcut().toString(QKeySequence::NativeText);
                items << (action->isSeparator() ? QStringLiteral("(separator)")
                          : key.isEmpty()       ? action->text()
                                                : action->text() + QLatin1Char('\t') + key);
            }
            Within(20000, [&] { return (menu = MenuOnScreen(withoutMenu)).has_value(); });
            QTest::keyClick(open, Qt::Key_Escape);
        });
        whileOpen.start();
        // the pointer stays on the icon until the menu shows: a compositor dismisses a popup whose
        // window has lost the pointer; and it is pressed once the program knows the pointer is there
        auto* icon = found->frame->titleStrip()->findChild<QToolButton*>(QStringLiteral("SystemMenu"));
        QVERIFY(icon != nullptr);
        QVERIFY2(PointerRestsOn(QPoint(before.left() + TitleStrip::kHeight / 2, strip), *icon),
                 "the icon never under the pointer");
        QCOMPARE(ClickAt(QPoint(before.left() + TitleStrip::kHeight / 2, strip), 1, 1, Afterwards::Stay), 0);
        const bool opened = Within(20000, [&] { return !items.isEmpty(); });
        QCOMPARE(PointerToRest(), 0);
        QVERIFY2(opened, "a click on the icon opens the window menu");
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(items, (QStringList{"Mi&nimalizovať", "(separator)", "&Zavrieť\tAlt+F4"}));
        QVERIFY2(menu.has_value(), "the window menu shows on the screen");
        // its top-left at the icon's bottom-left (the icon: 2 px in from the strip's corner, 4 px less
        // than the strip high), with a pixel or two for the menu's edge
        const QPoint iconBottomLeft = before.topLeft() + QPoint(2, TitleStrip::kHeight - 3);
        QVERIFY2((menu->topLeft() - iconBottomLeft).manhattanLength() <= 3,
                 qPrintable(QStringLiteral("the window menu shows at %1, its top-left not at the icon's "
                                           "bottom-left, %2,%3")
                                .arg(RectText(*menu))
                                .arg(iconBottomLeft.x())
                                .arg(iconBottomLeft.y())));
    }

    void draggingTheTitleMovesTheWindow()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        ClientSideFrame* frame = found->frame;
        const QRect before = found->before;
        const int strip = found->middle;
        const QPoint from(before.center().x() - 60, strip);
        const QPoint to = from + QPoint(70, 50);
        auto at = [](QPoint point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
        // xdotool runs beside the test's event loop: the window must see the press while the button
        // is still down to hand the move to the compositor
        QProcess drag;
        drag.start(QStringLiteral("xdotool"),
                   QStringList{QStringLiteral("mousemove")}
                       << at(from) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousedown")
                       << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.5")
                       << QStringLiteral("mousemove") << at(from + QPoint(10, 10)) << QStringLiteral("sleep")
                       << QStringLiteral("0.3") << QStringLiteral("mousemove") << at(to) << QStringLiteral("sleep")
                       << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(drag.state(), QProcess::NotRunning, 20000);
        QCOMPARE(drag.exitCode(), 0);
        QCOMPARE(PointerToRest(), 0);
        std::optional<QRect> after;
        const auto moved = [&] {
            return (after = FindOnScreen(*frame)).has_value() && after->topLeft() != before.topLeft();
        };
        QVERIFY2(Within(10000, moved), "the frame shows elsewhere after the drag");
        QCOMPARE(after->topLeft(), before.topLeft() + (to - from));
        QCOMPARE(after->size(), before.size());
    }

    // the minimise button, second from the right
    void theMinimiseButtonMinimisesTheWindow()
    {
        std::optional<Strip> found;
        findTheStrip(found);
        if (!found) {
            return;
        }
        ClientSideFrame* frame = found->frame;
        const QRect before = found->before;
        const int strip = found->middle;
        const int minimiseRequests = RequestsReceived("set_minimized");
        // the buttons are square, as high as the strip less a margin, the close button rightmost
        QCOMPARE(ClickAt(QPoint(before.right() - TitleStrip::kHeight - TitleStrip::kHeight / 2, strip)), 0);
        // minimised, not hidden: the compositor writes what it received a moment after it acts
        QTRY_COMPARE_WITH_TIMEOUT(RequestsReceived("set_minimized"), minimiseRequests + 1, 10000);
        QVERIFY2(Within(10000, [&] { return !FindOnScreen(*frame).has_value(); }), "the frame leaves the screen");
        QVERIFY(!shown->isHidden());
        QCOMPARE(window->Edit5->text(), QStringLiteral("5346")); // and still running
    }
};

MORVELLAN_GUI_TEST_MAIN(TestDesktop)

#include "test_desktop.moc"

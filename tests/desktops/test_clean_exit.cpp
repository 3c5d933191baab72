// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program itself, not a test's window, on a real desktop (tests/sessions/under_desktop.sh), closed
// every way a user closes a window: the title bar's close button, the window menu's Close and the
// desktop's own close key. Each must end the program with status 0 and nothing on its error output about
// memory. Under Wayland the compositor must also have heard the program's app id, the desktop file's
// name, by which GNOME and KDE show its icon and name. And a close while the version check waits for
// its server ends the program as cleanly, within the fetch's time limit.
// On an X server without a window manager (tests/sessions/under_window_manager.sh --bare), where nothing
// activates the window until the test does, its first paint is lost on purpose, as mutter under X11
// now and then loses it: the window must show whole again once it first becomes active.

#include "desktop_session.h"
#include "update/version_check.h"
#include "window/form/form_size.h"
#include "window/frame/title_strip_height.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <xcb/xcb.h>

using namespace morvellan::testing;

namespace {

constexpr int kFormHeight = morvellan::kFormSize.height(); // the window's own area, below any title bar
// the program's own title strip, where the desktop draws none
constexpr int kStripHeight = morvellan::kTitleStripHeight;
const QPoint kGlobe(36, 292); // the version check's button, in the window's own area

// Words a crash, a heap fault or a sanitizer leaves on the error output.
const QStringList kFaultWords{"invalid pointer",    "free()",  "double free",      "corrupted",
                              "Segmentation fault", "Aborted", "AddressSanitizer", "LeakSanitizer",
                              "runtime error:"};

// An ended program ended cleanly: status 0 and no word of a fault in what it said on its error output.
void EndedCleanly(const QProcess& program, const QString& errors)
{
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0,
             qPrintable(QStringLiteral("exit status %1; it said: %2").arg(program.exitCode()).arg(errors)));
    for (const QString& word : kFaultWords) {
        QVERIFY2(!errors.contains(word), qPrintable(errors));
    }
}

// A window of the process in sway's tree of windows (swaymsg -t get_tree), if sway shows one.
std::optional<QJsonObject> SwayWindowOf(const QJsonObject& node, qint64 pid)
{
    if (node.value(QLatin1String("pid")).toInteger() == pid && node.value(QLatin1String("visible")).toBool()) {
        return node;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            if (const auto found = SwayWindowOf(child.toObject(), pid)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<QJsonObject> SwayWindowOf(qint64 pid)
{
    const QString tree = Run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    return SwayWindowOf(QJsonDocument::fromJson(tree.toUtf8()).object(), pid);
}

// Whether sway shows a window of the process and has given it the keyboard: where its close key and
// its kill command go.
bool SwayFocuses(qint64 pid)
{
    const auto window = SwayWindowOf(pid);
    return window && window->value(QLatin1String("focused")).toBool();
}

// Where sway shows a window of the process: its border (rect) and the title bar above it (deco_rect,
// which sway gives a floating window on the screen, not within the border).
std::optional<QRect> SwayFrameOf(qint64 pid)
{
    const auto window = SwayWindowOf(pid);
    if (!window) {
        return std::nullopt;
    }
    const auto rect = [&](const char* name) {
        const QJsonObject value = window->value(QLatin1String(name)).toObject();
        return QRect(value.value(QLatin1String("x")).toInt(), value.value(QLatin1String("y")).toInt(),
                     value.value(QLatin1String("width")).toInt(), value.value(QLatin1String("height")).toInt());
    };
    return rect("rect") | rect("deco_rect");
}

// The program's window on the screen, title bar included, once the desktop has settled it: the same
// place and size on two screenshots a moment apart (a compositor may animate a new window in).
std::optional<QRect> SettledWindow(qint64 pid, const Desktop& desktop, const QImage& before)
{
    std::optional<QRect> last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::optional<QRect> now;
        if (desktop.x11()) {
            const QString id =
                Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--pid"), QString::number(pid)})
                    .section(QLatin1Char('\n'), 0, 0);
            if (const auto framed = id.isEmpty() ? std::nullopt : FrameOnX11(id);
                framed && framed->frame != framed->window) {
                now = framed->frame;
            }
        } else if (desktop.sway()) {
            // as sway has it: on a screenshot, a window that opens where the last one was (sway centres
            // each) may not differ from the screen before, which still showed the last one
            now = SwayFrameOf(pid);
        } else {
            now = NewWindowOnScreen(Screen(), before);
        }
        if (now && now->height() > kFormHeight && now == last) {
            QThread::msleep(500); // and a moment for the program to hear that it is shown
            return now;
        }
        last = now;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// How many pixels of two pictures of one size differ; all of them where the sizes differ.
qsizetype DifferingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size()) {
        return qsizetype(qMax(one.width(), other.width())) * qMax(one.height(), other.height());
    }
    qsizetype differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            differing += one.pixel(x, y) != other.pixel(x, y);
        }
    }
    return differing;
}

// Paints an X11 window black from another client, as a lost paint leaves it: the X server sends the
// window no Expose, so its program is not told.
bool PaintBlackBehindItsBack(const QString& windowId)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    const auto window = static_cast<xcb_window_t>(windowId.toULong());
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t black = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->black_pixel;
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND, &black);
    const xcb_rectangle_t whole{0, 0, 4096, 4096};
    xcb_poly_fill_rectangle(connection, window, gc, 1, &whole);
    xcb_free_gc(connection, gc);
    // a round trip: the server has drawn it before the answer comes
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const bool drawn = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return drawn;
}

// Whether a clipboard manager runs on the X server: it owns the CLIPBOARD_MANAGER selection.
bool ClipboardManagerRuns()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (xcb_connection_has_error(connection) == 0) {
        const char name[] = "CLIPBOARD_MANAGER";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom != nullptr) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner != nullptr && owner->owner != XCB_NONE;
            std::free(owner);
            std::free(atom);
        }
    }
    xcb_disconnect(connection);
    return owned;
}

// Starts the program and waits until its window has settled on the screen: where it lies, title bar
// included, or nothing when it never shows. Under Wayland, where the window is told apart on screenshots
// (sway's is found in sway's own tree), it starts once the screen is the bare desktop again: a compositor
// takes a closed window off at its next repaint, late on a busy machine, and a screenshot taken before
// would count the old window in the new.
std::optional<QRect> StartAndSettle(QProcess& program, const QString& path, const Desktop& desktop,
                                    const QImage& bareDesktop)
{
    if (!desktop.x11() && !desktop.sway() &&
        !Within(20000, [&] { return !NewWindowOnScreen(Screen(), bareDesktop).has_value(); })) {
        qWarning("a window still shows where the bare desktop was seen");
        return std::nullopt;
    }
    const QImage empty = Screen();
    program.start(path, {});
    if (!program.waitForStarted()) {
        return std::nullopt;
    }
    return SettledWindow(program.processId(), desktop, empty);
}

// Ends the program a row started, if it still runs, and waits until it has: a row that fails leaves
// nothing running for the next to trip over.
void EndIfStillRunning(QProcess& program)
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// Waits at most the given time for the program to end: what it said on its error output, or, when it
// is still running, nothing, with the program killed and why saying what was seen of it.
std::optional<QString> WaitForTheEnd(QProcess& program, int milliseconds, const Desktop& desktop, const QRect& seenAt,
                                     QString& why)
{
    const bool ended = program.waitForFinished(milliseconds);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    if (ended) {
        return errors;
    }
    // asked while the program still runs: once it is killed no window of its own can be active
    const QString active = desktop.x11() ? Run(QStringLiteral("xdotool"),
                                               {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
                                               .trimmed()
                                         : QStringLiteral("(not known under Wayland)");
    program.kill();
    program.waitForFinished();
    why = QStringLiteral("the program, seen at %1,%2 %3x%4, is still running, the active window \"%5\"; it said: %6")
              .arg(seenAt.x())
              .arg(seenAt.y())
              .arg(seenAt.width())
              .arg(seenAt.height())
              .arg(active, errors);
    return std::nullopt;
}

} // namespace

class TestCleanExit : public QObject {
    Q_OBJECT

    const Desktop desktop = CurrentDesktop();
    const QString programPath = qEnvironmentVariable("MORVELLAN_PROGRAM");
    const bool noWindowManager = qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER");
    QImage bareDesktop; // the screen before any window of the program, the pointer at rest

private slots:
    void initTestCase()
    {
        QVERIFY2(!desktop.name.isEmpty() || noWindowManager,
                 "runs under tests/sessions/under_desktop.sh or under_window_manager.sh --bare");
        QVERIFY2(QFile::exists(programPath), "MORVELLAN_PROGRAM names the program");
        QCOMPARE(PointerToRest(), 0);
        bareDesktop = Screen();
    }

    void everyCloseEndsTheProgramCleanly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the title bar's close button") << "close button";
        QTest::newRow("the window menu's Close") << "window menu";
        QTest::newRow("the desktop's own close key, Alt+F4") << "alt+F4";
        if (desktop.sway()) {
            QTest::newRow("sway's close key, Mod+Shift+Q") << "super+shift+q";
            QTest::newRow("sway's command, swaymsg kill") << "swaymsg kill";
        }
    }

    void everyCloseEndsTheProgramCleanly()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("window menu") && desktop.name == QLatin1String("mutter-x11")) {
            QSKIP("mutter alone draws no window menu for X11 windows; GNOME Shell draws it");
        }
        if (how == QLatin1String("window menu") && desktop.name == QLatin1String("muffin-x11")) {
            QSKIP("muffin alone draws no window menu, neither from its menu button nor Alt+Space; Cinnamon draws it");
        }
        if (how == QLatin1String("alt+F4") && desktop.name == QLatin1String("weston")) {
            QSKIP("weston binds no key to close a window");
        }
        if (desktop.sway() && how == QLatin1String("close button")) {
            QSKIP("sway's title bars carry a title and no buttons");
        }
        if (desktop.sway() && how == QLatin1String("window menu")) {
            QSKIP("sway has no window menu");
        }
        if (desktop.sway() && how == QLatin1String("alt+F4")) {
            QSKIP("sway binds nothing to Alt+F4; its close key is Mod+Shift+Q");
        }
        QProcess program;
        const auto ended = qScopeGuard([&] { EndIfStillRunning(program); }); // whatever the row's outcome
        const std::optional<QRect> window = StartAndSettle(program, programPath, desktop, bareDesktop);
        QVERIFY2(window.has_value(), "the window shows");
        // the title bar's height: the program's own strip, or what the desktop drew above the window
        const int titleBar = desktop.drawsTitleBars() ? window->height() - kFormHeight : kStripHeight;
        QVERIFY2(titleBar >= 20 && titleBar <= 50, qPrintable(QStringLiteral("title bar %1 px high").arg(titleBar)));
        const QPoint titleRight(window->right() - titleBar / 2, window->top() + titleBar / 2);
        if (how == QLatin1String("close button")) {
            QCOMPARE(ClickAt(titleRight), 0);
        } else if (how == QLatin1String("window menu")) {
            const QImage withoutMenu = Screen();
            // metacity's title bar has no menu button (GNOME's layout, close alone): a right click opens it
            if (desktop.kwin() || desktop.name == QLatin1String("metacity-x11")) {
                QCOMPARE(ClickAt(QPoint(window->center().x(), window->top() + titleBar / 2), 1, 3), 0); // right button
            } else {
                QCOMPARE(
                    ClickAt(window->topLeft() + QPoint(kStripHeight / 2, kStripHeight / 2), 1, 1, Afterwards::Stay),
                    0); // the icon
            }
            std::optional<QRect> menu;
            QVERIFY2(Within(20000, [&] { return (menu = MenuOnScreen(withoutMenu)).has_value(); }),
                     "the window menu opens");
            if (desktop.kwin()) {
                // Close is the last item; KWin's menu casts a shadow, so the keyboard picks it
                QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                  QStringLiteral("Up"), QStringLiteral("Return")}),
                         0);
            } else {
                QCOMPARE(ClickAt(QPoint(menu->left() + 30, menu->bottom() - 10)), 0); // "Zavrieť", the last item
            }
        } else {
            // the window the keys go to, as a user makes it: a click on its status bar
            QCOMPARE(ClickAt(QPoint(window->left() + 30, window->bottom() - 8)), 0);
            if (desktop.x11()) {
                // the desktop closes the window it has made active; on a busy machine that takes a moment
                const QStringList ids =
                    Run(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId())})
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                const auto active = [] {
                    return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
                };
                QTRY_VERIFY2_WITH_TIMEOUT(ids.contains(active()), "the click made the program's window the active one",
                                          10000);
            }
            if (how == QLatin1String("swaymsg kill")) {
                // sway's command closes the focused window, which the click made the program's
                QTRY_VERIFY_WITH_TIMEOUT(SwayFocuses(program.processId()), 10000);
                QCOMPARE(QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("kill")}), 0);
            } else {
                QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), how}), 0);
            }
        }
        QString why;
        const std::optional<QString> errors = WaitForTheEnd(program, 15000, desktop, *window, why);
        QVERIFY2(errors.has_value(), qPrintable(why));
        EndedCleanly(program, *errors); // last: a failure returns from it
    }

    // A bitrate copied with Alt+B can still be pasted once the tool is closed, where the desktop keeps
    // clipboards: the program hands its clipboard over to the desktop's clipboard manager as it ends,
    // and a program that ended before that took the copy with it.
    void aCopyCanStillBePastedAfterTheClose()
    {
        if (!desktop.keepsClipboards()) {
            QSKIP("no clipboard manager runs in this session: on X11 a copy goes with the program that made it");
        }
        QVERIFY2(Within(20000, ClipboardManagerRuns), "the desktop's clipboard manager runs");
        const auto paste = [] {
            return Run(QStringLiteral("xclip"),
                       {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        };
        QProcess program;
        const auto ended = qScopeGuard([&] { EndIfStillRunning(program); }); // whatever the row's outcome
        const std::optional<QRect> window = StartAndSettle(program, programPath, desktop, bareDesktop);
        QVERIFY2(window.has_value(), "the window shows");
        // the window the keys go to, as a user makes it: a click on its status bar
        QCOMPARE(ClickAt(QPoint(window->left() + 30, window->bottom() - 8)), 0);
        QCOMPARE(
            Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("alt+b")}),
            0);
        QTRY_COMPARE_WITH_TIMEOUT(paste(), QStringLiteral("6000000"), 10000);
        QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                          QStringLiteral("alt+F4")}),
                 0);
        QString why;
        const std::optional<QString> errors = WaitForTheEnd(program, 15000, desktop, *window, why);
        QVERIFY2(errors.has_value(), qPrintable(why));
        QCOMPARE(paste(), QStringLiteral("6000000"));
        EndedCleanly(program, *errors); // last: a failure returns from it
    }

    // The globe is clicked and the update server (a proxy on 127.0.0.1 that takes the request and never
    // answers) holds the version file; then the window is closed by the desktop's close key, or on
    // weston, which binds none, by the close button of the tool's own title strip.
    void aCloseDuringTheVersionCheckEndsTheProgramCleanly()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("http_proxy"),
                           QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        environment.remove(QStringLiteral("no_proxy"));
        environment.remove(QStringLiteral("NO_PROXY"));
        program.setProcessEnvironment(environment);
        const auto ended = qScopeGuard([&] { EndIfStillRunning(program); }); // whatever the row's outcome
        const std::optional<QRect> window = StartAndSettle(program, programPath, desktop, bareDesktop);
        QVERIFY2(window.has_value(), "the window shows");
        const int titleBar = desktop.drawsTitleBars() ? window->height() - kFormHeight : kStripHeight;
        QCOMPARE(ClickAt(window->topLeft() + QPoint(0, titleBar) + kGlobe), 0);

        QVERIFY2(server.waitForNewConnection(20000), "the version check asks for the version file");
        QTcpSocket* held = server.nextPendingConnection();
        QByteArray request;
        while (!request.contains("\r\n\r\n") && held->waitForReadyRead(10000)) {
            request += held->readAll();
        }
        QVERIFY2(request.startsWith("GET http://") && request.contains("/calc.ver "), request.constData());
        QElapsedTimer sinceTheRequest;
        sinceTheRequest.start();

        if (desktop.name == QLatin1String("weston")) {
            // weston binds no close key
            QCOMPARE(ClickAt(QPoint(window->right() - kStripHeight / 2, window->top() + kStripHeight / 2)), 0);
        } else if (desktop.sway()) {
            // sway's close key
            QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                              QStringLiteral("super+shift+q")}),
                     0);
        } else {
            // the click on the globe made the window the active one: the desktop closes it
            QCOMPARE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                              QStringLiteral("alt+F4")}),
                     0);
        }
        // A click, like an X11 window manager's close request (Qt counts it as input), waits until the
        // fetch is over; a compositor's close request is taken at once. Either way the program ends
        // once the fetch has given up at the latest, with a few seconds for a busy machine.
        QString why;
        const std::optional<QString> errors = WaitForTheEnd(
            program, int(morvellan::kFetchTimeoutMs + 5000 - sinceTheRequest.elapsed()), desktop, *window, why);
        QVERIFY2(errors.has_value(), qPrintable(why));
        EndedCleanly(program, *errors); // last: a failure returns from it
    }

    // Closed again and again the way sway closes a window, the program must end every time: under sway a
    // close now and then left it running without a window, Qt waiting at exit for its Wayland event
    // threads (platform/application.cpp). 20 closes each way: a fault of one close in ten passes by
    // chance about once in seventy runs.
    void everyCloseOfManyEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("sway's close key, Mod+Shift+Q, 20 times") << "super+shift+q";
        QTest::newRow("sway's command, swaymsg kill, 20 times") << "swaymsg kill";
    }

    void everyCloseOfManyEndsTheProgram()
    {
        QFETCH(QString, how);
        if (!desktop.sway()) {
            QSKIP("the closes repeated are sway's, under which a close left the program running");
        }
        // as sway started from a console runs its programs, with no session bus: there a close left the
        // program running about once in five, with a bus hardly ever
        QProcessEnvironment withoutASessionBus = QProcessEnvironment::systemEnvironment();
        withoutASessionBus.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QStringList stillRunning;
        for (int close = 1; close <= 20; ++close) {
            // closed as a user closes it, once it shows, not while it is still coming up
            QProcess program;
            const auto ended = qScopeGuard([&] { EndIfStillRunning(program); }); // whatever the close's outcome
            program.setProcessEnvironment(withoutASessionBus);
            QVERIFY2(StartAndSettle(program, programPath, desktop, bareDesktop).has_value(),
                     qPrintable(QStringLiteral("close %1: the window shows").arg(close)));
            // with the keyboard: what the close key and the command act on
            QTRY_VERIFY_WITH_TIMEOUT(SwayFocuses(program.processId()), 10000);
            if (how == QLatin1String("swaymsg kill")) {
                QCOMPARE(QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("kill")}), 0);
            } else {
                QCOMPARE(Xdotool({QStringLiteral("key"), how}), 0);
            }
            if (!program.waitForFinished(15000)) {
                stillRunning << QString::number(close);
                program.kill();
                program.waitForFinished();
                continue;
            }
            EndedCleanly(program, QString::fromLocal8Bit(program.readAllStandardError()));
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QVERIFY2(stillRunning.isEmpty(),
                 qPrintable(QStringLiteral("the program ran on after %1 of 20 closes (close %2)")
                                .arg(stillRunning.size())
                                .arg(stillRunning.join(QLatin1String(", ")))));
    }

    void aLostFirstPaintIsMadeGoodWhenTheWindowFirstBecomesActive()
    {
        if (!noWindowManager) {
            QSKIP("a window manager activates the window as it maps it, before a test can lose its paint");
        }
        QProcess program;
        program.start(programPath, {});
        QVERIFY(program.waitForStarted());
        const auto ended = qScopeGuard([&] { EndIfStillRunning(program); });
        QString id;
        QVERIFY2(Within(20000,
                        [&] {
                            id = Run(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--pid"), QString::number(program.processId())})
                                     .section(QLatin1Char('\n'), 0, 0);
                            return !id.isEmpty();
                        }),
                 "the window maps");
        // painted: the same pixels a moment apart, and most of them not black
        QImage painted;
        QImage black;
        QVERIFY2(Within(20000,
                        [&] {
                            const QImage before = painted;
                            painted = Screen(id);
                            black = QImage(painted.size(), QImage::Format_RGB32);
                            black.fill(Qt::black);
                            return !painted.isNull() && painted == before &&
                                   DifferingPixels(painted, black) > painted.width() * painted.height() / 2;
                        }),
                 "the window is painted");

        QVERIFY(PaintBlackBehindItsBack(id));
        QTest::qWait(500);
        QCOMPARE(DifferingPixels(Screen(id), black), 0); // lost, and the program not told
        // made the active window as a window manager makes it: the keyboard's focus given to it
        QCOMPARE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}), 0);
        // all of it back, but for the focused box, which now shows its frame and caret
        const qsizetype allowed = painted.width() * painted.height() / 100;
        qsizetype differing = 0;
        QVERIFY2(Within(10000, [&] { return (differing = DifferingPixels(Screen(id), painted)) <= allowed; }),
                 qPrintable(QStringLiteral("%1 of the window's %2 pixels differ from its first paint once active")
                                .arg(differing)
                                .arg(painted.width() * painted.height())));
    }

    void theCompositorHearsTheDesktopFilesName()
    {
        if (desktop.x11()) {
            QSKIP("an X11 window carries its class, set by Qt alike everywhere");
        }
        // the requests the compositor received (WAYLAND_DEBUG=server), from the runs above
        QFile log(qEnvironmentVariable("MORVELLAN_DESKTOP_LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray received = log.readAll();
        QVERIFY(received.contains(".set_app_id(\"io.github.morvellan.Morvellan\")"));
        QVERIFY(!received.contains(".set_app_id(\"morvellan\")"));
    }
};

QTEST_GUILESS_MAIN(TestCleanExit)

#include "test_clean_exit.moc"

// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program itself opens under each X11 window manager (tests/sessions/under_desktop.sh), as the
// X server has it: the window's own area grown by the manager's _NET_FRAME_EXTENTS, title bar included,
// in the middle of the area the panels leave free (_NET_WORKAREA). Several starts as a user starts it,
// and the hard cases made on purpose: the manager held back while the window is shown, as on a busy
// machine, so that the frame comes late, and an empty frame set before the manager's own; a panel along
// the top; a frame that grows once it is set; the window scaled by 2.
// Where the manager tells the frame before the window is mapped, the window must show centred and
// never move after it shows.

#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

using namespace morvellan::testing;

namespace {

// How often the program is started as it comes; MORVELLAN_PLACEMENT_STARTS raises it for a count.
int StartsAsItComes()
{
    const int starts = qEnvironmentVariableIntValue("MORVELLAN_PLACEMENT_STARTS");
    return starts > 0 ? starts : 3;
}

QString RectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool ManagerOffers(const char* what)
{
    return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
        .contains(QLatin1String(what));
}

// The X server seen through a connection of the test's own, which hears every top-level window (a
// manager's frame) mapped and moved on the root.
class RootWatch {
public:
    RootWatch()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) == 0) {
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
            const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection_);
        }
    }
    ~RootWatch() { xcb_disconnect(connection_); }
    RootWatch(const RootWatch&) = delete;
    RootWatch& operator=(const RootWatch&) = delete;

    bool works() const { return root_ != XCB_WINDOW_NONE; }

    // Whether a compositing manager runs: it owns the selection _NET_WM_CM_S0 of the first screen.
    bool compositing() const
    {
        static const char name[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(sizeof name - 1), name), nullptr);
        if (atom == nullptr) {
            return false;
        }
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr);
        const bool owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        std::free(atom);
        return owned;
    }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // The places the top-level window around a client took after it was first mapped, as the X server
    // told them.
    QList<QPoint> movesAfterMapping(xcb_window_t client)
    {
        collect();
        const xcb_window_t topLevel = topLevelOf(client);
        QList<QPoint> moves;
        bool mapped = false;
        QPoint at(-100000, -100000);
        for (const Heard& heard : heard_) {
            if (heard.window != topLevel) {
                continue;
            }
            if (heard.mapped) {
                mapped = true;
            } else if (mapped && heard.at != at) {
                moves << heard.at;
            }
            if (!heard.mapped) {
                at = heard.at;
            }
        }
        return moves;
    }

    void forget()
    {
        collect();
        heard_.clear();
    }

private:
    struct Heard {
        xcb_window_t window;
        bool mapped; // a MapNotify; else made or configured at `at`
        QPoint at;
    };

    void collect()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                heard_.push_back({reinterpret_cast<xcb_map_notify_event_t*>(event)->window, true, {}});
            } else if (type == XCB_CREATE_NOTIFY) {
                const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                heard_.push_back({create->window, false, QPoint(create->x, create->y)});
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                heard_.push_back({configure->window, false, QPoint(configure->x, configure->y)});
            }
            std::free(event);
        }
    }

    xcb_window_t topLevelOf(xcb_window_t window) const
    {
        for (;;) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            if (tree == nullptr) {
                return XCB_WINDOW_NONE;
            }
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root_ || parent == XCB_WINDOW_NONE) {
                return window;
            }
            window = parent;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::vector<Heard> heard_;
};

// A desktop panel along the top of the screen, which asks the manager to keep its strip free.
class TopPanel {
public:
    TopPanel(RootWatch& x, int width, int height)
        : x_(x)
        , window_(xcb_generate_id(x.connection()))
    {
        xcb_connection_t* c = x.connection();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x.root(), 0, 0, uint16_t(width), uint16_t(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
            const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return found;
        };
        const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &dock);
        // left, right, top, bottom, then the start and end of each strip
        const uint32_t strut[12] = {0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, uint32_t(width - 1), 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                            strut);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
        xcb_map_window(c, window_);
        xcb_flush(c);
    }
    ~TopPanel()
    {
        xcb_destroy_window(x_.connection(), window_);
        xcb_flush(x_.connection());
    }
    TopPanel(const TopPanel&) = delete;
    TopPanel& operator=(const TopPanel&) = delete;

private:
    RootWatch& x_;
    xcb_window_t window_;
};

// The manager's title font made larger while it runs, so that it draws every frame anew with a taller
// title bar; and back. Nothing where the manager's settings cannot be changed from outside.
bool GrowTheTitleBars(const Desktop& desktop, bool grow)
{
    if (desktop.name == QLatin1String("openbox-x11")) {
        QFile defaults(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        if (!defaults.open(QIODevice::ReadOnly)) {
            return false;
        }
        QByteArray settings = defaults.readAll();
        if (grow) {
            settings.replace("<size>8</size>", "<size>20</size>");
        }
        const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/openbox");
        QDir().mkpath(folder);
        QFile own(folder + QStringLiteral("/rc.xml"));
        if (!own.open(QIODevice::WriteOnly) || own.write(settings) != settings.size()) {
            return false;
        }
        own.close();
        return QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}) == 0;
    }
    if (desktop.name == QLatin1String("xfwm4-x11")) {
        // its theme's title bar is a picture of a fixed height; the theme for dense screens has a taller one
        QStringList arguments{QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
                              QStringLiteral("/general/theme")};
        arguments << (grow ? QStringList{QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"),
                                         QStringLiteral("-s"), QStringLiteral("Default-hdpi")}
                           : QStringList{QStringLiteral("-r")});
        return QProcess::execute(QStringLiteral("xfconf-query"), arguments) == 0;
    }
    return false;
}

// The program's client window, named Morvellan: once the manager has mapped it, or as soon as it is made.
QString ProgramsWindow(const QProcess& program, bool shown)
{
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--all")}; // every condition, not any
    if (shown) {
        arguments << QStringLiteral("--onlyvisible");
    }
    arguments << QStringLiteral("--pid") << QString::number(program.processId()) << QStringLiteral("--name")
              << QStringLiteral("^Morvellan$");
    return Run(QStringLiteral("xdotool"), arguments).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString ShownWindow(const QProcess& program)
{
    return ProgramsWindow(program, true);
}

// An empty _NET_FRAME_EXTENTS on a window, as openbox now and then sets before it frames a window late.
bool SetEmptyFrameExtents(RootWatch& x, xcb_window_t window)
{
    xcb_connection_t* c = x.connection();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof name - 1), name), nullptr);
    if (atom == nullptr) {
        return false;
    }
    const uint32_t none[4] = {0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 4, none);
    std::free(atom);
    // a round trip: the server has set it before the manager goes on
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return xcb_connection_has_error(c) == 0;
}

// The framed window once it stays put: framed, and at the same place on reads from the X server
// half a second apart.
std::optional<X11Frame> SettledFrame(const QString& id)
{
    std::optional<X11Frame> last;
    int same = 0;
    const bool settled = Within(10000, [&] {
        const std::optional<X11Frame> now = FrameOnX11(id);
        same = now && last && now->frame == last->frame ? same + 1 : 0;
        last = now;
        if (same < 5) {
            QTest::qWait(100);
        }
        return same >= 5;
    });
    return settled ? last : std::nullopt;
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

    const Desktop desktop = CurrentDesktop();
    const QString program = qEnvironmentVariable("MORVELLAN_PROGRAM");

public:
    // The cases of a start; each the way a user's desktop may be at that moment.
    enum class Start {
        AsItComes,
        ManagerBusy, // the manager held back 1.5 s from just before the program starts
        PanelAlongTheTop, // a panel keeps a strip of 100 px along the top free
        FrameGrowsOnceSet, // the manager's title bars grow once the window is framed
        EmptyFrameFirst, // the manager held back, and an empty frame set on the window before the manager's
        ScaledByTwo, // Qt scales the window by 2, as on a 192 DPI screen
    };
    Q_ENUM(Start)

private slots:
    void initTestCase()
    {
        QVERIFY2(desktop.x11(), "runs under tests/sessions/under_desktop.sh, on an X11 window manager");
        QVERIFY2(QFile::exists(program), "MORVELLAN_PROGRAM names the program");
    }

    void opensCentredWithItsFrame_data()
    {
        QTest::addColumn<Start>("start");
        for (int i = 1; i <= StartsAsItComes(); ++i) {
            QTest::addRow("as it comes, start %d", i) << Start::AsItComes;
        }
        QTest::newRow("its manager held back 1.5 s, as on a busy machine") << Start::ManagerBusy;
        QTest::newRow("a panel along the top") << Start::PanelAlongTheTop;
        QTest::newRow("its title bar growing once it is framed") << Start::FrameGrowsOnceSet;
        // openbox, framing a window late, now and then sets an empty frame before its own
        QTest::newRow("an empty frame set before the manager's own") << Start::EmptyFrameFirst;
        QTest::newRow("scaled by 2 (QT_SCALE_FACTOR=2)") << Start::ScaledByTwo;
    }

    void opensCentredWithItsFrame()
    {
        QFETCH(Start, start);
        RootWatch x;
        QVERIFY2(x.works(), "the test's own connection to the X server");
        const QRect wholeArea = FreeAreaOnX11();

        std::optional<TopPanel> panel;
        if (start == Start::PanelAlongTheTop) {
            panel.emplace(x, wholeArea.width(), 100);
            if (!Within(5000, [] { return FreeAreaOnX11().top() == 100; })) {
                QSKIP("the manager keeps no free area apart from a panel's strip (_NET_WORKAREA)");
            }
        }
        if (start == Start::EmptyFrameFirst && desktop.name != QLatin1String("openbox-x11")) {
            QSKIP("openbox alone sets an empty frame before its own; no user meets one elsewhere");
        }
        if (start == Start::FrameGrowsOnceSet && !GrowTheTitleBars(desktop, false)) {
            QSKIP("the manager's title bars cannot be changed from outside while it runs");
        }
        const auto restored = qScopeGuard([&] {
            if (start == Start::FrameGrowsOnceSet) {
                GrowTheTitleBars(desktop, false);
            }
        });
        const qint64 managerPid = qEnvironmentVariableIntValue("MORVELLAN_WINDOW_MANAGER_PID");
        const bool heldBack = start == Start::ManagerBusy || start == Start::EmptyFrameFirst;
        if (heldBack) {
            QVERIFY2(managerPid > 0, "MORVELLAN_WINDOW_MANAGER_PID names the window manager's process");
            QCOMPARE(::kill(pid_t(managerPid), SIGSTOP), 0);
        }
        const auto resumed = qScopeGuard([&] {
            if (heldBack) {
                ::kill(pid_t(managerPid), SIGCONT);
            }
        });

        x.forget();
        QProcess started;
        started.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (start == Start::ScaledByTwo) {
            QProcessEnvironment scaled = QProcessEnvironment::systemEnvironment();
            scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
            started.setProcessEnvironment(scaled);
        }
        started.start(program, {});
        QVERIFY2(started.waitForStarted(10000), qPrintable(started.errorString()));
        const auto ended = qScopeGuard([&] {
            started.kill();
            started.waitForFinished(10000);
        });

        if (heldBack) {
            QTest::qWait(1500); // well past the program's wait for the manager's answer before mapping
            if (start == Start::EmptyFrameFirst) {
                // on the window it has asked to be mapped, before anything the manager does once it goes on
                QString unmapped;
                QVERIFY2(Within(10000, [&] { return !(unmapped = ProgramsWindow(started, false)).isEmpty(); }),
                         "the program made its window");
                QVERIFY(SetEmptyFrameExtents(x, xcb_window_t(unmapped.toULong())));
            }
            QCOMPARE(::kill(pid_t(managerPid), SIGCONT), 0);
        }
        QString id;
        QVERIFY2(Within(15000, [&] { return !(id = ShownWindow(started)).isEmpty(); }), "the program's window shows");
        if (start == Start::FrameGrowsOnceSet) {
            std::optional<X11Frame> first;
            QVERIFY2(Within(5000, [&] { return (first = FrameOnX11(id)) && first->frame != first->window; }),
                     "the manager frames the window");
            QVERIFY(GrowTheTitleBars(desktop, true));
            QVERIFY2(Within(2000,
                            [&] {
                                const std::optional<X11Frame> now = FrameOnX11(id);
                                return now && now->frame.height() > first->frame.height();
                            }),
                     "the manager's title bar grows");
        }

        const std::optional<X11Frame> framed = SettledFrame(id);
        QVERIFY2(framed.has_value(), "the framed window stays put");
        QVERIFY2(framed->frame.top() < framed->window.top(),
                 qPrintable(QStringLiteral("a title bar above ") + RectText(framed->window)));
        const QRect area = FreeAreaOnX11();
        const QPoint off = framed->frame.center() - area.center();
        QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2,
                 qPrintable(QStringLiteral("the framed window %1 (its own area %2) is %3,%4 off the centre of the "
                                           "free area %5")
                                .arg(RectText(framed->frame), RectText(framed->window))
                                .arg(off.x())
                                .arg(off.y())
                                .arg(RectText(area))));

        // A manager that tells the frame before mapping lets the window show where it stays. (A compositing
        // manager, mutter or muffin, maps a new frame where the window asked and moves it to its final place,
        // borders it draws none of included, before it first paints it: what it shows is only the end.)
        if ((start == Start::AsItComes || start == Start::PanelAlongTheTop) &&
            ManagerOffers("_NET_REQUEST_FRAME_EXTENTS") && !x.compositing()) {
            const QList<QPoint> moves = x.movesAfterMapping(xcb_window_t(id.toULong()));
            QStringList places;
            for (const QPoint& at : moves) {
                places << QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
            }
            QVERIFY2(moves.isEmpty(), qPrintable(QStringLiteral("the framed window moved after it showed, to ") +
                                                 places.join(QLatin1String(", "))));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "test_placement.moc"

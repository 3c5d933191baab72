// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests on a real desktop share (tests/sessions/under_desktop.sh): which desktop it is, real keys and
// clicks through xdotool, and where a window lies on the screen, read from a screenshot or from the X11
// window manager, as a user sees it.

#include <QDeadlineTimer>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>

#include <cstdlib>
#include <optional>

namespace morvellan::testing {

struct Desktop {
    // as under_desktop.sh names it: weston, mutter-wayland, mutter-x11, kwin-wayland, kwin-x11, xfwm4-x11,
    // muffin-x11, marco-x11, metacity-x11, sway
    QString name;
    bool x11() const { return name.endsWith(QLatin1String("-x11")); }
    bool kwin() const { return name.startsWith(QLatin1String("kwin")); }
    bool mutter() const { return name.startsWith(QLatin1String("mutter")); }
    bool sway() const { return name == QLatin1String("sway"); }
    // Whether the desktop draws the title bar: every X11 window manager, and KWin and sway under Wayland.
    bool drawsTitleBars() const { return x11() || kwin() || sway(); }
    // Whether a clipboard manager keeps what a closed program had copied: Xfce's settings daemon, which
    // the session runs under xfwm4 as Xfce's own does.
    bool keepsClipboards() const { return name == QLatin1String("xfwm4-x11"); }
};

inline Desktop CurrentDesktop()
{
    return Desktop{qEnvironmentVariable("MORVELLAN_DESKTOP")};
}

// Waits until a condition holds, at most the given time by the clock, and says whether it held. For
// conditions read from screenshots: Qt 6.4's QTRY_ macros count their 50 ms steps, not the time, so with
// a screenshot and a search in each step, a timeout of 10 s becomes minutes in a slow (sanitizer) build.
template <typename Condition> bool Within(int milliseconds, Condition condition)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// The pointer rests here, in the corner, between actions: a nested compositor takes keys only while it
// is over its window, and draws it there, away from the program's window.
inline const QPoint kPointerRest(1020, 760);

// xdotool's step to the spot where the pointer rests.
inline QStringList ToRest()
{
    return {QStringLiteral("mousemove"), QString::number(kPointerRest.x()), QString::number(kPointerRest.y())};
}

inline int Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// The pointer to rest, with the desktop's own pointer where the X pointer is: weston's X11 backend moves
// its pointer by the X pointer's steps from where it last heard of it, which need not be where the X
// pointer is (a step taken before weston took the display is lost to it). At two opposite corners, where
// weston stops its pointer at the edge, the two come together. (Elsewhere a corner may be a hot corner.)
inline int PointerToRest()
{
    QStringList arguments;
    if (CurrentDesktop().name == QLatin1String("weston")) {
        arguments << QStringLiteral("mousemove") << QStringLiteral("0") << QStringLiteral("0")
                  << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousemove")
                  << QStringLiteral("1023") << QStringLiteral("767") << QStringLiteral("sleep")
                  << QStringLiteral("0.2");
    }
    return Xdotool(arguments + ToRest());
}

// Where the pointer goes after a click: back to rest, or it stays on the spot, as it must where the click
// opens a popup menu: a Wayland compositor dismisses a popup whose window has lost the pointer by the
// time the program, late on a busy machine, asks for it.
enum class Afterwards { Rest, Stay };

inline int ClickAt(QPoint where, int clicks = 1, int button = 1, Afterwards afterwards = Afterwards::Rest)
{
    // the pointer rests on the spot a moment first, as a hand's does: a nested compositor tells the
    // window of the pointer's arrival before the press
    QStringList arguments{QStringLiteral("mousemove"), QString::number(where.x()), QString::number(where.y()),
                          QStringLiteral("sleep"),     QStringLiteral("0.3"),      QStringLiteral("click"),
                          QStringLiteral("--repeat"),  QString::number(clicks),    QStringLiteral("--delay"),
                          QStringLiteral("80"),        QString::number(button)};
    if (afterwards == Afterwards::Rest) {
        arguments << ToRest();
    }
    return Xdotool(arguments);
}

// What the desktop shows, from the virtual display it draws into; or, given an X11 window's id, that
// window's pixels as the X server holds them, whatever covers it.
inline QImage Screen(const QString& window = QStringLiteral("root"))
{
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    import.waitForFinished(30000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where a new window lies, title bar included: all that differs from a screenshot taken before it
// came (a desktop's background may be a gradient), less the corner where the pointer rests. A gradient
// drawn again may be dithered anew: a pixel counts when a colour moved by more than a little.
inline std::optional<QRect> NewWindowOnScreen(const QImage& screen, const QImage& before)
{
    if (screen.isNull() || screen.size() != before.size()) {
        return std::nullopt;
    }
    const QRect pointer(kPointerRest - QPoint(40, 40), QSize(80, 80));
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* empty = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            const bool differs = std::abs(qRed(row[x]) - qRed(empty[x])) > 16 ||
                                 std::abs(qGreen(row[x]) - qGreen(empty[x])) > 16 ||
                                 std::abs(qBlue(row[x]) - qBlue(empty[x])) > 16;
            if (differs && !pointer.contains(x, y)) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional<QRect>(found);
}

// Where a menu came or went since the screenshot before: the rows and columns in which many pixels
// changed, so that a caret's blink or a button's hover beside it does not count.
inline std::optional<QRect> MenuOnScreen(const QImage& before)
{
    const QImage screen = Screen();
    if (screen.isNull() || screen.size() != before.size()) {
        return std::nullopt;
    }
    QList<int> rows(screen.height()), columns(screen.width());
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* old = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (std::abs(qGray(row[x]) - qGray(old[x])) > 16) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    QRect menu;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (rows[y] >= 40 && columns[x] >= 30) {
                menu |= QRect(x, y, 1, 1);
            }
        }
    }
    return menu.width() >= 60 && menu.height() >= 40 ? std::optional<QRect>(menu) : std::nullopt;
}

// The screen once it is still: the same on two screenshots a moment apart (a tooltip fading out, a
// compositor's animation), or as it is after five seconds. What a menu is told apart from.
inline QImage StillScreen()
{
    QImage last = Screen();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QTest::qWait(200);
        QImage now = Screen();
        if (now == last) {
            break;
        }
        last = std::move(now);
    }
    return last;
}

inline bool AMenuCameOrWent(const QImage& before)
{
    return MenuOnScreen(before).has_value();
}

// The X11 window a process shows, and its frame: the window manager's _NET_FRAME_EXTENTS around the
// window's own area.
struct X11Frame {
    QRect window;
    QRect frame;
};

inline QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline std::optional<X11Frame> FrameOnX11(const QString& windowId)
{
    // the X server's own answer (xdotool's geometry counts some managers' frames twice)
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    QMap<QString, int> values;
    for (const QString& line : info.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        values.insert(line.section(QLatin1Char(':'), 0, 0).trimmed(),
                      line.section(QLatin1Char(':'), 1).trimmed().toInt());
    }
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString extents =
        Run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList sides = extents.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!values.contains(QStringLiteral("Width")) || sides.size() != 4) {
        return std::nullopt;
    }
    const QRect window(values[QStringLiteral("Absolute upper-left X")], values[QStringLiteral("Absolute upper-left Y")],
                       values[QStringLiteral("Width")], values[QStringLiteral("Height")]);
    const QMargins frame(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
                         sides[3].trimmed().toInt());
    return X11Frame{window, window.marginsAdded(frame)};
}

// The numbers of a root window property as xprop writes them ("_NET_WORKAREA(CARDINAL) = 0, 0, ...").
inline QList<int> RootNumbers(const char* property)
{
    const QString text = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    QList<int> numbers;
    if (!text.contains(QLatin1Char('='))) {
        return numbers;
    }
    for (const QString& part : text.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        numbers << part.trimmed().toInt();
    }
    return numbers;
}

// Where the X server has the keyboard and what the manager calls active, against the window given, for a
// failure message: "the manager's active window 0x0, the keyboard on 0x600122, not the window 0x800006".
inline QString KeyboardOnX11(WId window)
{
    // xprop writes "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x0, 0x0"
    const QString active = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                               .section(QLatin1Char('#'), 1)
                               .section(QLatin1Char(','), 0, 0)
                               .trimmed();
    const QString focused = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
    return QStringLiteral("the manager's active window %1, the keyboard on 0x%2, not the window 0x%3")
        .arg(active.isEmpty() ? QStringLiteral("none") : active, QString::number(focused.toULongLong(), 16),
             QString::number(window, 16));
}

// The free area of the current desktop: the manager's _NET_WORKAREA, or the whole root window of a
// manager that keeps none.
inline QRect FreeAreaOnX11()
{
    const QList<int> area = RootNumbers("_NET_WORKAREA");
    if (area.size() >= 4) {
        return QRect(area[0], area[1], area[2], area[3]);
    }
    const QString root = Run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const auto value = [&](const char* name) {
        return root.section(QLatin1String(name), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return QRect(0, 0, value("Width:"), value("Height:"));
}

} // namespace morvellan::testing

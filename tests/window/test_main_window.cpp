// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window: its controls, their places, texts, lists and order, and how each kind of control
// behaves by itself.

#include "desktop_session.h"
#include "gui_harness.h"
#include "window/form/calc_f.h"
#include "window/widgets/caption_label.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/panel.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/speed_button.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QToolTip>

using namespace morvellan;
using morvellan::testing::RecordingPlatform;
using morvellan::testing::TextOf;

// Runs each test function, and each row of its data, against a window of its own: init opens it,
// cleanup closes it. So a test may type, change the font of a caption or switch the medium without
// putting anything back in the window, but whatever it changes outside the window, such as the
// application's font or the desktop's free area, it has to restore itself. Controls are reached as
// members of the window or by object name through control(); the figures 4010 MB and 89% are the
// result of the default inputs and serve many tests as the known starting point.
class TestMainWindow : public morvellan::testing::WindowTest {
    Q_OBJECT

    // Whether the whole framed window, title bar included, comes to the middle of the area the panels
    // leave free, as the user sees it. Under an X11 window manager that is the X server's answer: the
    // window's own area grown by the manager's _NET_FRAME_EXTENTS, against its _NET_WORKAREA (Qt's own
    // frame may be read before the manager sets its frame, or never brought up to date). Elsewhere
    // nothing frames the window, and its place is Qt's.
    bool framedWindowComesToTheCentre(QString& where) const
    {
        // Both conditions matter: on xcb without a window manager nobody sets the frame extents or
        // the work area, so asking the X server for them would give no rectangle to measure, and
        // Qt's own values are used instead.
        const bool framedByX11Manager = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                        !qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER");
        // The check is repeated because the window manager frames and places the window some time
        // after it is shown. Each attempt writes its measurement to where again, so after a
        // failure the text describes the last state seen and not the first.
        return morvellan::testing::Within(10000, [&] {
            QRect framed = window->frameGeometry();
            QRect area = window->screen()->availableGeometry();
            if (framedByX11Manager) {
                const auto shown = morvellan::testing::FrameOnX11(QString::number(window->winId()));
                framed = shown ? shown->frame : QRect();
                area = morvellan::testing::FreeAreaOnX11();
            }
            // QRect::center() rounds to whole pixels, which the tolerance of 2 below absorbs. A
            // frame 481 wide at x 399 on an area 1280 wide has its centre at (399 + 879) / 2 =
            // 639, the same as (0 + 1279) / 2 = 639, so the offset is 0.
            const QPoint off = framed.center() - area.center();
            where = QStringLiteral("the framed window %1,%2 %3x%4 is %5,%6 off the centre of the free area")
                        .arg(framed.x())
                        .arg(framed.y())
                        .arg(framed.width())
                        .arg(framed.height())
                        .arg(off.x())
                        .arg(off.y());
            // Without isValid() a missing answer could count as centred: a null rectangle has its
            // centre next to 0,0, and so has a null area.
            return framed.isValid() && std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
        });
    }

    CompletingComboBox* combo(const char* name) const
    {
        return window->findChild<CompletingComboBox*>(QLatin1String(name));
    }

private slots:
    // A QVERIFY that fails here makes Qt Test skip the test function itself, so the tests may use
    // window without checking it for null. It runs before every data row too, not once per
    // function.
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void windowIsFixedCentredAndTitled()
    {
        QCOMPARE(morvellan::testing::ShownTitle(window), QStringLiteral("Morvellan"));
        QCOMPARE(window->size(), QSize(481, 354));
        // Equal minimum and maximum sizes are what makes the window fixed; the size of 481 by 354
        // alone would still let a user resize it.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        // Filled in by the call in the next line. QVERIFY2 evaluates its condition before its
        // message, so qPrintable(where) already sees the measured offsets.
        QString where;
        QVERIFY2(framedWindowComesToTheCentre(where), qPrintable(where));
        QVERIFY(!window->windowIcon().isNull());
    }

    // The title bar offers the system menu, minimise and close: the hints say so to any window manager,
    // and under openbox neither its maximise button (its title layout draws one for every window that
    // can be minimised, inert where maximising is not allowed) nor a double click on the title
    // maximises or resizes the window.
    void titleBarOffersNoMaximise()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("the hints of an X11 window");
        }
        // Asks the X server through xprop, not Qt, so the answer is what a window manager can
        // read. simplified() turns the line breaks and tabs of a property printed over several
        // lines into single spaces, which lets the checks below search for whole phrases. If xprop
        // gives nothing within 5 seconds the result is an empty string.
        const auto property = [this](const char* name) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(window->winId()), QLatin1String(name)});
            xprop.waitForFinished(5000);
            return QString::fromLatin1(xprop.readAllStandardOutput()).simplified();
        };
        // flags, functions, decorations: functions and decorations both given, neither with maximise
        const QString motif = property("_MOTIF_WM_HINTS");
        // xprop prints the name, an equals sign and then hexadecimal numbers parted by commas;
        // what follows the sign is split into these fields. An empty answer leaves no fields, and
        // the size check in the next line stops the test before field() would index past the end
        // of the list.
        const QStringList fields = motif.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVERIFY2(fields.size() >= 3, qPrintable(motif));
        // toUInt with base 16 accepts the 0x prefix that xprop prints. Fields 0, 1 and 2 are the
        // flags, the functions and the decorations.
        const auto field = [&](int i) { return fields[i].trimmed().toUInt(nullptr, 16); };
        // The two lowest flag bits say that the functions and the decorations fields are meant to
        // be read. If one were unset, a window manager would ignore that field and the bits
        // checked below would have no effect.
        QCOMPARE(field(0) & 0x3, 0x3u);
        QCOMPARE(field(1) & 0x10, 0u); // no maximise function
        // The mask joins two bits, 0x08 for minimise and 0x20 for close, and both must be set: a
        // functions field of 0x2c gives 0x2c & 0x28 = 0x28 and passes, while 0x0c gives 0x08 and
        // fails.
        QCOMPARE(field(1) & 0x28, 0x28u); // minimise and close
        QCOMPARE(field(2) & 0x40, 0u); // no maximise button
        // Three bits again, 0x08 + 0x10 + 0x20 = 0x38 for the title, the menu and the minimise
        // button, so losing a single one of them fails the comparison.
        QCOMPARE(field(2) & 0x38, 0x38u); // title, system menu, minimise button
        const QString normal = property("WM_NORMAL_HINTS");
        QVERIFY2(normal.contains(QLatin1String("program specified minimum size: 481 by 354")), qPrintable(normal));
        QVERIFY2(normal.contains(QLatin1String("program specified maximum size: 481 by 354")), qPrintable(normal));
        // What follows is set or done by a window manager: the allowed actions, the frame extents
        // and the answer to a click on the title bar. Without one there is nothing to read, while
        // the hints above come from the program and are checked in both cases.
        if (qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER")) {
            return;
        }
        const QString allowed = property("_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(allowed.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")), qPrintable(allowed));
        QVERIFY2(!allowed.contains(QLatin1String("MAXIMIZE")) &&
                     !allowed.contains(QLatin1String("_NET_WM_ACTION_RESIZE")),
                 qPrintable(allowed));
        // the frame as the manager gives it (left, right, top, bottom): on a busy machine Qt may not
        // know it yet when the window is active
        QStringList extents;
        // The assignment stands inside the macro so that each retry reads the property anew. While
        // the manager has not set it there is no equals sign in the answer, section() gives an
        // empty string and split() a list of one, so the loop waits for the four numbers. The
        // indexes 0 to 3 used below rely on this.
        QTRY_COMPARE(
            (extents = property("_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).split(QLatin1Char(','))).size(), 4);
        QVERIFY2(extents[2].trimmed().toInt() > 0, qPrintable(extents.join(QLatin1Char(',')))); // a title bar
        // geometry() is the area inside the frame, so the extents are added around it. Mind their
        // order, left, right, top, bottom, which is not the order of adjusted(): left, top, right,
        // bottom. That is why index 2 comes second and index 1 third.
        const QRect frame = window->geometry().adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                                                        extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
        // The middle of the title bar's height. With the window's own area starting at y 200 and a
        // top extent of 20 the frame starts at 180, and the clicks go to 180 + 20 / 2 = 190.
        const int titleY = frame.top() + (window->geometry().top() - frame.top()) / 2;
        // Each entry is one xdotool call that moves the pointer and clicks in a single run. The
        // two clicks of the first come 80 ms apart, close enough to count as a double click.
        const QList<QStringList> attempts{
            {"mousemove", QString::number(frame.center().x()), QString::number(titleY), "click", "--repeat", "2",
             "--delay", "80", "1"},
            // openbox's maximise button, second from the right in its default title layout
            {"mousemove", QString::number(frame.right() - 27), QString::number(titleY), "click", "1"},
        };
        for (const QStringList& attempt : attempts) {
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), attempt), 0);
            // A click goes through the X server to the manager, and a maximised size would come
            // back the same way. Checking at once would see the old size whatever the manager
            // decided, so the test gives it half a second.
            QTest::qWait(500);
            QCOMPARE(window->size(), QSize(481, 354));
            QVERIFY(!window->isMaximized());
            QVERIFY(!property("_NET_WM_STATE").contains(QLatin1String("MAXIMIZED")));
        }
    }

    // The window is placed once; a window manager that places it elsewhere, or a user who drags it
    // soon after it shows, is not fought.
    void placementIsLeftToTheManagerAndTheUser_data()
    {
        // The two rows differ in when the move arrives: at 0 it falls together with the window's
        // first placement, at 500 it comes once that is over.
        QTest::addColumn<int>("afterMs"); // when another program moves the window, after showing it
        QTest::newRow("a manager placing it at once") << 0;
        QTest::newRow("a drag half a second after start") << 500;
    }

    void placementIsLeftToTheManagerAndTheUser()
    {
        QFETCH(int, afterMs);
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER")) {
            QSKIP("needs a window manager on X11");
        }
        closeWindow(); // a window of its own, to watch its first seconds
        using Wait = morvellan::testing::WindowOptions::Wait;
        // With afterMs at 0 the test must not wait for the window to become active, or the moment
        // it wants to hit, right after showing, would have passed. With 500 the half second is
        // counted from the window being active.
        QVERIFY(openWindow({.wait = afterMs > 0 ? Wait::Active : Wait::Nothing}));
        if (afterMs > 0) {
            QTest::qWait(afterMs);
        }
        const QPoint before = window->geometry().topLeft();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window->winId()),
                           QStringLiteral("40"), QStringLiteral("50")});
        // xdotool runs as another program, so Qt learns of the move only when the event from the X
        // server is handled. Until then geometry() still gives the old place, and the position
        // read in the next line would be the wrong one to compare with later.
        QTRY_VERIFY(window->geometry().topLeft() != before);
        // Taken from what the window reports and not assumed to be 40,50, since a window manager
        // may count the frame into the place it was asked for.
        const QPoint moved = window->geometry().topLeft();
        int movesSince = 0;
        // Counts the moves from here on. The position alone would not do: a window pulled back to
        // the centre and then returned would end where it started, yet the user would have seen it
        // jump. The comparison adds 1 for a move event and 0 for another, and false lets the event
        // go on to the window.
        struct MoveCounter : QObject {
            int* count;
            explicit MoveCounter(int* c)
                : count(c)
            {
            }
            bool eventFilter(QObject*, QEvent* event) override
            {
                *count += event->type() == QEvent::Move;
                return false;
            }
        } moveCounter(&movesSince);
        // Installed only after the outside move has arrived, so that this move is not counted. The
        // counter is a local object and leaves the window's filters by itself when it is destroyed
        // at the end of the test.
        window->installEventFilter(&moveCounter);
        QTest::qWait(3500); // past the moment the program could still correct for the frame
        QCOMPARE(window->geometry().topLeft(), moved);
        QCOMPARE(movesSince, 0);
    }

    // The window has its own font; the application's stays the desktop's and is never set by the
    // program, so that a desktop font change while it runs still reaches tooltips and dialogs.
    void desktopFontIsFollowed()
    {
        const QFont desktop = QApplication::font();
        // A filter on the application object sees the events of other objects as well, so the
        // receiver is compared with qApp; otherwise font events passed on to widgets could be
        // counted as changes of the application's font.
        struct FontChangeCounter : QObject {
            int count = 0;
            bool eventFilter(QObject* object, QEvent* event) override
            {
                count += object == qApp && event->type() == QEvent::ApplicationFontChange;
                return false;
            }
        } applicationFontChanges;
        qApp->installEventFilter(&applicationFontChanges);
        // A second window is built here because the one from init was made before the counter was
        // installed, and a font set during its construction would have gone unseen.
        TCalculator second(*platform);
        QCOMPARE(applicationFontChanges.count, 0);
        QCOMPARE(QApplication::font(), desktop);
        QCOMPARE(second.font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(second.font().pixelSize(), 11);

        QFont larger = desktop;
        // pointSize() is -1 for a font whose size is given in pixels, and 5 more than that would
        // be no useful size, hence the fixed 16. A desktop font of 10 points becomes 15, which is
        // sure to differ from the old one.
        larger.setPointSize(desktop.pointSize() > 0 ? desktop.pointSize() + 5 : 16);
        QApplication::setFont(larger); // as a desktop's font change arrives
        // The check macros return from the function when they fail. The guard puts the desktop's
        // font back on that way out too, or the larger one would stay for the tests that follow.
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        QCOMPARE(QToolTip::font(), larger);
        QMessageBox dialog;
        QCOMPARE(dialog.font(), larger);
        // A font property set on a widget itself wins over the application's font. This is what
        // keeps the fixed layout intact: texts that grew with the desktop's font would no longer
        // fit controls placed by pixel.
        QCOMPARE(second.font().pixelSize(), 11); // the window keeps its own
        QCOMPARE(second.ComboBox1->font().pixelSize(), 11);
    }

    void firstShowHasTheDefaultFiguresAndFocus()
    {
        // The default inputs lead here: 90 minutes are 5400 s, and 6000000 bit/s of video with 224
        // * 1024 bit/s of audio come to 4204828800 bytes, which is 4010.04 MB of 1048576 bytes.
        QCOMPARE(window->Edit5->text(), QStringLiteral("4010"));
        QCOMPARE(window->Label2->text(), QStringLiteral("89%"));
        QCOMPARE(window->Gauge1->maximum(), 4460);
        // 4010 * 100 / 4460 is 89.9, and the fraction is cut off, not rounded: a gauge at 90 here
        // would mean that the rounding had changed.
        QCOMPARE(window->Gauge1->percent(), 89);
        QCOMPARE(window->focusWidget(), window->ComboBox1); // the window's focus, also where nothing activates it
        QCOMPARE(window->ComboBox1->lineEdit()->selectedText(), QStringLiteral("90"));
        QVERIFY(platform->warnings.isEmpty());
        QVERIFY(platform->pauses.isEmpty()); // nothing to see before the window shows
        // The tooltip divides by 1024 and drops the rest: 6000000 / 1024 = 5859.375. The same 5859
        // is expected in the tooltip of the Kbit/s copy button.
        QCOMPARE(window->ComboBox3->toolTip(), QStringLiteral("5859 (Kbit/s)"));
        QCOMPARE(window->SpeedButton4->toolTip(), QStringLiteral("\"6000000\" bit/s = kopiruj do schranky"));
    }

    // Places are relative to the parent widget, as geometry() gives them, which is how Panel1 and
    // Panel3 can both be at 8,8. Moving a control to another parent would therefore change its row
    // here even if it stayed at the same spot on the screen.
    void controlsSitWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 465, 33);
        QTest::newRow("Panel2") << "Panel2" << QRect(8, 40, 465, 289);
        QTest::newRow("Panel3") << "Panel3" << QRect(8, 8, 252, 17);
        QTest::newRow("Panel4") << "Panel4" << QRect(264, 8, 193, 17);
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(104, 32, 97, 21);
        QTest::newRow("ComboBox3") << "ComboBox3" << QRect(104, 56, 97, 21);
        QTest::newRow("ComboBox2") << "ComboBox2" << QRect(104, 80, 97, 21);
        QTest::newRow("ComboBox4") << "ComboBox4" << QRect(104, 104, 97, 21);
        QTest::newRow("ComboBox5") << "ComboBox5" << QRect(104, 128, 97, 21);
        QTest::newRow("ComboBox6") << "ComboBox6" << QRect(360, 32, 97, 21);
        QTest::newRow("ComboBox7") << "ComboBox7" << QRect(360, 56, 97, 21);
        QTest::newRow("ComboBox8") << "ComboBox8" << QRect(360, 80, 97, 21);
        QTest::newRow("ComboBox11") << "ComboBox11" << QRect(360, 104, 97, 21);
        QTest::newRow("ComboBox9") << "ComboBox9" << QRect(360, 128, 97, 21);
        QTest::newRow("ComboBox10") << "ComboBox10" << QRect(360, 152, 97, 21);
        QTest::newRow("Bonus") << "Bonus" << QRect(360, 176, 97, 21);
        QTest::newRow("Edit5") << "Edit5" << QRect(360, 208, 97, 21);
        QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(360, 242, 97, 25);
        QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(204, 59, 17, 17);
        QTest::newRow("SpeedButton4") << "SpeedButton4" << QRect(223, 59, 17, 17);
        QTest::newRow("SpeedButton5") << "SpeedButton5" << QRect(242, 59, 17, 17);
        QTest::newRow("Gauge1") << "Gauge1" << QRect(56, 160, 105, 105);
        QTest::newRow("Label2") << "Label2" << QRect(94, 207, 35, 13);
        QTest::newRow("SpeedButton3") << "SpeedButton3" << QRect(8, 232, 41, 41);
        QTest::newRow("PocetDVD") << "PocetDVD" << QRect(216, 226, 57, 22);
        QTest::newRow("ComboBox12") << "ComboBox12" << QRect(216, 252, 57, 21);
    }

    void controlsSitWhereTheyBelong()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* found = control(name);
        QVERIFY2(found != nullptr, qPrintable(name));
        QCOMPARE(found->geometry(), geometry);
    }

    // The header, the body and the two strips stand out of the window: light along their top and left
    // edges, dark along the bottom and right, never the other way round (pressed in).
    void panelsAreRaised_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("header Morvellan") << "Panel1";
        QTest::newRow("body") << "Panel2";
        QTest::newRow("strip VIDEO") << "Panel3";
        QTest::newRow("strip DVD MENU + BONUS") << "Panel4";
    }

    void panelsAreRaised()
    {
        QFETCH(QString, name);
        auto* panel = window->findChild<QWidget*>(name);
        QVERIFY(panel != nullptr);
        // grab() paints the panel into a picture without reading the screen, so another window
        // lying over this one cannot disturb the colours.
        const QImage picture = panel->grab().toImage();
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        const auto lightness = [&](int x, int y) { return picture.pixelColor(x, y).lightness(); };
        // Used for the message alone: it lists the lightness at the middle of the four edges, so
        // that a failure shows whether the panel is flat or pressed in. The two checks at the end
        // measure the same points again.
        const QList<std::pair<QString, QPoint>> edges{{QStringLiteral("top"), {picture.width() / 2, 0}},
                                                      {QStringLiteral("left"), {0, picture.height() / 2}},
                                                      {QStringLiteral("bottom"), {picture.width() / 2, bottom}},
                                                      {QStringLiteral("right"), {right, picture.height() / 2}}};
        QStringList seen;
        for (const auto& [edge, at] : edges) {
            seen << QStringLiteral("%1 %2").arg(edge).arg(lightness(at.x(), at.y()));
        }
        // Held in a variable because constData() points into it. A temporary would do for a single
        // macro, but this one text serves both checks.
        const QByteArray said = seen.join(QLatin1String(", ")).toUtf8();
        QVERIFY2(lightness(picture.width() / 2, 0) > lightness(picture.width() / 2, bottom), said.constData());
        QVERIFY2(lightness(0, picture.height() / 2) > lightness(right, picture.height() / 2), said.constData());
    }

    // Texts are compared character for character, with the runs of spaces inside the captions. The
    // ampersand in a button's text marks its Alt key, so \"&F\" stands for a button that shows F
    // and answers to Alt+F; losing it would lose the shortcut and leave the look nearly the same.
    void textsAreExactlyTheTool_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");

        QTest::newRow("header") << "Panel1" << QPoint(8, 8) << QStringLiteral("Morvellan");
        QTest::newRow("video strip") << "Panel3" << QPoint(8, 8) << QStringLiteral("VIDEO");
        QTest::newRow("menu strip") << "Panel4" << QPoint(264, 8) << QStringLiteral("DVD MENU + BONUS");
        QTest::newRow("Label1") << "Label1" << QPoint(12, 34) << QStringLiteral("Dlzka videa:  (min)");
        QTest::newRow("Label4") << "Label4" << QPoint(12, 60) << QStringLiteral("Video  :        (bit/s)");
        QTest::newRow("Label3") << "Label3" << QPoint(12, 83) << QStringLiteral("Audio 1 :    (kbit/s)");
        QTest::newRow("Label5") << "Label5" << QPoint(12, 107) << QStringLiteral("Audio 2 :    (kbit/s)");
        QTest::newRow("Label7") << "Label7" << QPoint(12, 131) << QStringLiteral("Audio 3 :    (kbit/s)");
        QTest::newRow("Label8") << "Label8" << QPoint(268, 34) << QStringLiteral("MENU1:  (sekund)");
        QTest::newRow("Label9") << "Label9" << QPoint(268, 60) << QStringLiteral("Video 1:       (bit/s)");
        QTest::newRow("Label10") << "Label10" << QPoint(268, 83) << QStringLiteral("Audio 1 :    (kbit/s)");
        QTest::newRow("Label13") << "Label13" << QPoint(266, 106) << QStringLiteral("MENU2:  (sekund)");
        QTest::newRow("Label11") << "Label11" << QPoint(268, 132) << QStringLiteral("Video 2:       (bit/s)");
        QTest::newRow("Label12") << "Label12" << QPoint(268, 155) << QStringLiteral("Audio 2 :    (kbit/s)");
        QTest::newRow("Label14") << "Label14" << QPoint(272, 179) << QStringLiteral("BONUS: (MB)");
        QTest::newRow("label6") << "label6" << QPoint(276, 212) << QStringLiteral("Vysledok :  (MB)");
        QTest::newRow("Label18") << "Label18" << QPoint(168, 230) << QStringLiteral("DVD/CD");
        QTest::newRow("Label16") << "Label16" << QPoint(168, 256) << QStringLiteral("Medium:");
        QTest::newRow("Label17") << "Label17" << QPoint(274, 256) << QStringLiteral("MB");
        QTest::newRow("ComboBox1") << "ComboBox1" << QPoint(104, 32) << QStringLiteral("90");
        QTest::newRow("ComboBox3") << "ComboBox3" << QPoint(104, 56) << QStringLiteral("6000000");
        QTest::newRow("ComboBox2") << "ComboBox2" << QPoint(104, 80) << QStringLiteral("224");
        QTest::newRow("ComboBox4") << "ComboBox4" << QPoint(104, 104) << QStringLiteral("0");
        QTest::newRow("ComboBox10") << "ComboBox10" << QPoint(360, 152) << QStringLiteral("0");
        QTest::newRow("ComboBox12") << "ComboBox12" << QPoint(216, 252) << QStringLiteral("4460");
        QTest::newRow("Bonus") << "Bonus" << QPoint(360, 176) << QStringLiteral("0");
        QTest::newRow("PocetDVD") << "PocetDVD" << QPoint(216, 226) << QStringLiteral("1");
        QTest::newRow("compute button") << "SpeedButton1" << QPoint(360, 242) << QStringLiteral("&Vypocet");
        QTest::newRow("fit button") << "SpeedButton2" << QPoint(204, 59) << QStringLiteral("&F");
        QTest::newRow("copy bit/s") << "SpeedButton4" << QPoint(223, 59) << QStringLiteral("&B");
        QTest::newRow("copy kbit/s") << "SpeedButton5" << QPoint(242, 59) << QStringLiteral("&K");
        QTest::newRow("version button has no caption") << "SpeedButton3" << QPoint(8, 232) << QString();
    }

    void textsAreExactlyTheTool()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QWidget* found = control(name);
        QVERIFY2(found != nullptr, qPrintable(name));
        QCOMPARE(found->pos(), place);
        QCOMPARE(TextOf(found), text);
    }

    // The captions are laid out once and drawn from that layout: each must look, pixel for pixel, as a
    // plain label with its text, font and colours draws it at the size its whole text takes, and take
    // that size in the window; so must a caption given a new text. The bold caption is made bold after
    // it was first laid out: it must show its whole text in the bold face, closing parenthesis included.
    void captionsLookAsPlainLabelsDrawThem()
    {
        // Builds a QLabel with the caption's text, font, colours and background, lets it take its
        // natural size and compares hint, size and pixels. The macros return from the lambda only,
        // so a caption that fails is reported and the loop below still goes on to the next ones.
        const auto sameAsPlainLabel = [](CaptionLabel* caption) {
            QLabel plain(caption->text());
            plain.setFont(caption->font());
            plain.setPalette(caption->palette());
            plain.setAutoFillBackground(caption->autoFillBackground());
            plain.adjustSize();
            QCOMPARE(caption->sizeHint(), plain.sizeHint());
            // Checked before the pixels because it gives the clearer message: a caption narrower
            // than its text would also fail the comparison of pictures, but without saying by how
            // much it is too narrow.
            QVERIFY2(caption->size() == plain.size(),
                     qPrintable(QStringLiteral("\"%1\" shown %2 px wide, its whole text takes %3")
                                    .arg(caption->text())
                                    .arg(caption->width())
                                    .arg(plain.width())));
            QVERIFY2(caption->grab().toImage() == plain.grab().toImage(), qPrintable(caption->text()));
        };
        const auto captions = window->findChildren<CaptionLabel*>();
        // Keeps the loop from passing over an empty list, and makes a caption that was added or
        // dropped show up here. The number agrees with the label rows of
        // textsAreExactlyTheTool_data.
        QCOMPARE(captions.size(), 16);
        for (CaptionLabel* caption : captions) {
            sameAsPlainLabel(caption);
        }
        // The cast gives null if the label were of another class, which the next line catches
        // before the pointer is used. The font must be bold already, otherwise this part would
        // only repeat what the loop has covered.
        auto* bold = qobject_cast<CaptionLabel*>(window->Label14);
        QVERIFY(bold != nullptr && bold->font().bold());
        bold->setText(QStringLiteral("BONUS: (GB)"));
        // A new text changes the size the label wants but not the size it has, so without this
        // call the longer or shorter text would be compared at the old width.
        bold->adjustSize();
        sameAsPlainLabel(bold);
    }

    void statusBarShowsTheVersion()
    {
        // findChildren searches at any depth, so the expected count of 1 also rules out a second
        // label left somewhere inside the bar.
        const auto labels = window->StatusBar1->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("verzia 2.4"));
    }

    // The last column is the position of the entry selected at the start, counted from 0: 5 is
    // \"90\" among the lengths, 6 is \"6000000\" in the video list, 7 is \"224\" for the first
    // audio track and 2 is \"4460\" among the media.
    void listsHoldTheirEntriesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("current");

        const QStringList video{"1150000", "2520000", "3000000", "3500000", "4000000", "5000000", "6000000",
                                "6500000", "7000000", "7500000", "8000000", "8500000", "9000000"};
        const QStringList audio{"0",   "64",  "96",  "112", "128", "160", "192", "224",
                                "256", "320", "384", "448", "512", "576", "640"};
        const QStringList menuLength{"0",  "1",  "2",  "3",   "4",   "5",   "10", "15",
                                     "30", "45", "60", "120", "180", "240", "300"};
        QTest::newRow("length") << "ComboBox1" << QStringList{"15", "30", "45", "60", "75", "90", "105", "120"} << 5;
        QTest::newRow("video") << "ComboBox3" << video << 6;
        QTest::newRow("audio 1") << "ComboBox2" << audio << 7;
        QTest::newRow("audio 2") << "ComboBox4" << audio << 0;
        QTest::newRow("audio 3") << "ComboBox5" << audio << 0;
        QTest::newRow("menu 1 length") << "ComboBox6" << menuLength << 0;
        // The two menu video lists are the film's list with a \"0\" put in front, so a menu can
        // have no video while the film's own list offers no such entry. Their positions are
        // therefore one higher: \"6000000\" is at 6 in the film's list and at 7 here.
        QTest::newRow("menu 1 video") << "ComboBox7" << QStringList{"0"} + video << 0;
        QTest::newRow("menu 1 audio") << "ComboBox8" << audio << 0;
        QTest::newRow("menu 2 length") << "ComboBox11" << menuLength << 0;
        QTest::newRow("menu 2 video") << "ComboBox9" << QStringList{"0"} + video << 0;
        QTest::newRow("menu 2 audio") << "ComboBox10" << audio << 0;
        QTest::newRow("media") << "ComboBox12" << QStringList{"650", "700", "4460", "8120"} << 2;
    }

    void listsHoldTheirEntriesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        QFETCH(int, current);
        auto* box = qobject_cast<CompletingComboBox*>(control(name));
        QVERIFY2(box != nullptr, qPrintable(name));
        // The entries are gathered into one list first, so a failure compares order, number and
        // spelling together instead of stopping at a count.
        QStringList actual;
        for (int i = 0; i < box->count(); ++i) {
            actual << box->itemText(i);
        }
        QCOMPARE(actual, entries);
        QCOMPARE(box->currentEntry(), current);
        QCOMPARE(box->maxVisibleItems(), 8);
    }

    void tabRunsThroughTheFieldsAndWraps()
    {
        // The walk begins at ComboBox1, which has the focus in a newly opened window. Each Tab is
        // sent to whatever has the focus at that moment, so the loop follows the real chain and
        // stops at the first name that differs from the expected one.
        for (const QString& name : testing::kTabOrderFromTheFilmLength) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Going backwards from the end of the walk covers the other direction across the wrap,
        // where the chain joins its end to its start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PocetDVD"));
    }

    void tabSelectsTheWholeTextOfTheNextBox()
    {
        QTest::keyClick(window->ComboBox1, Qt::Key_Tab);
        QCOMPARE(window->ComboBox3->lineEdit()->selectedText(), QStringLiteral("6000000"));
        // One Tab above and eleven here make twelve steps from ComboBox1 to the result box. A
        // field added to or taken out of the tab order between them changes this number.
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), window->Edit5);
        QCOMPARE(window->Edit5->selectedText(), QStringLiteral("4010"));
    }

    // The bonus box selects its whole text whenever the focus comes back other than by a click, so
    // that what is typed next replaces the value instead of being added to it.
    void bonusBoxSelectsItsTextWhenTheFocusComesBack_data()
    {
        QTest::addColumn<bool>("byActivation");
        QTest::newRow("by the program, as after Enter and a warning") << false;
        QTest::newRow("by activating the window again, as after Alt+Tab") << true;
    }

    void bonusBoxSelectsItsTextWhenTheFocusComesBack()
    {
        QFETCH(bool, byActivation);
        // Coming in by Tab selects the \"0\" that stands in the box, so the digits typed next give
        // \"12\" and not \"012\".
        window->Bonus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window->Bonus);
        QTest::keyClicks(window->Bonus, QStringLiteral("12"));
        QCOMPARE(window->Bonus->text(), QStringLiteral("12"));
        // A precondition: if the text were still selected here, finding it selected after the
        // focus returns would prove nothing.
        QVERIFY(!window->Bonus->hasSelectedText());
        if (byActivation) {
            // A second top-level window of the same process plays the other program. Both waits
            // are needed, since the focus leaves and comes back only when the window system has
            // really changed the active window. It disappears at the end of this block, after the
            // tool's window is active again.
            QWidget other;
            other.setWindowTitle(QStringLiteral("another program"));
            other.resize(200, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        } else {
            window->ComboBox1->setFocus(Qt::OtherFocusReason);
            window->Bonus->setFocus(Qt::OtherFocusReason);
        }
        QTRY_COMPARE(QApplication::focusWidget(), window->Bonus);
        QCOMPARE(window->Bonus->selectedText(), QStringLiteral("12"));
        // The effect the user cares about: the 7 takes the place of the selected text. Had the
        // selection been lost, the box would now hold \"12\" with a 7 added to it.
        QTest::keyClick(window->Bonus, Qt::Key_7);
        QCOMPARE(window->Bonus->text(), QStringLiteral("7"));
    }

    // An empty text in the second column means that the control must have no tooltip at all.
    // Values that appear inside a tooltip follow the default inputs, as in 6000000 / 1024 = 5859
    // for the copy button.
    void onlySomeControlsShowTooltips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tooltip");

        QTest::newRow("film length: none") << "ComboBox1" << QString();
        QTest::newRow("bonus: none") << "Bonus" << QString();
        QTest::newRow("fit") << "SpeedButton2" << QStringLiteral("\"dopasuj\" do kapacity media");
        QTest::newRow("version") << "SpeedButton3" << QStringLiteral("hladaj novšiu verziu...");
        QTest::newRow("menu 1 video") << "ComboBox7" << QStringLiteral("0 (Kbit/s)");
        QTest::newRow("copy kbit/s") << "SpeedButton5" << QStringLiteral("\"5859\" Kbit/s = kopiruj do schranky");
    }

    void onlySomeControlsShowTooltips()
    {
        QFETCH(QString, name);
        QFETCH(QString, tooltip);
        QWidget* found = control(name);
        QVERIFY2(found != nullptr, qPrintable(name));
        QCOMPARE(found->toolTip(), tooltip);
    }

    void completionTakesTheFirstEntryAndSelectsItsRest()
    {
        // An editable QComboBox brings a QCompleter of its own. Left in place, it would complete
        // the same keystroke a second time and compete with the box over text and selection.
        for (CompletingComboBox* box : window->findChildren<CompletingComboBox*>()) {
            QVERIFY2(box->completer() == nullptr, qPrintable(box->objectName())); // only the box's own completes
        }
        QSignalSpy chosen(window->ComboBox1, &CompletingComboBox::entryChosen);
        QSignalSpy edited(window->ComboBox1, &CompletingComboBox::userTextChanged);
        QLineEdit* edit = window->ComboBox1->lineEdit();

        // The \"90\" is selected when the window opens, so the 1 replaces it. Three entries begin
        // with 1, namely 15, 105 and 120, and the one that comes first in the list is taken, not
        // the nearest or the smallest completion of some other kind.
        QTest::keyClick(window->ComboBox1, Qt::Key_1);
        QCOMPARE(edit->text(), QStringLiteral("15"));
        QCOMPARE(edit->selectedText(), QStringLiteral("5"));
        QCOMPARE(chosen.count(), 1);

        // The 2 replaces the selected \"5\", which makes \"12\", and \"120\" is the entry
        // beginning with it. This is why the completed rest has to be selected: otherwise the next
        // digit would be added after it.
        QTest::keyClick(window->ComboBox1, Qt::Key_2);
        QCOMPARE(edit->text(), QStringLiteral("120"));
        QCOMPARE(edit->selectedText(), QStringLiteral("0"));
        QCOMPARE(chosen.count(), 2);

        // Typing the last digit replaces the selected \"0\" by the same character. The entry was
        // already the current one, so there is no third entryChosen.
        QTest::keyClick(window->ComboBox1, Qt::Key_0);
        QCOMPARE(edit->text(), QStringLiteral("120"));
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(chosen.count(), 2);
        // A keystroke that ends in an entry is reported as entryChosen and not also as
        // userTextChanged, so a listener to both signals handles it once.
        QCOMPARE(edited.count(), 0);
    }

    void backspaceOverACompletedRestLeavesNoCurrentEntry()
    {
        QSignalSpy chosen(window->ComboBox1, &CompletingComboBox::entryChosen);
        QSignalSpy edited(window->ComboBox1, &CompletingComboBox::userTextChanged);
        QTest::keyClick(window->ComboBox1, Qt::Key_1); // "15", "5" selected
        // Removes the selected \"5\" and must not complete again: \"1\" still begins \"15\", so
        // completing after a deletion would bring the rest straight back and the text could never
        // be shortened.
        QTest::keyClick(window->ComboBox1, Qt::Key_Backspace);
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("1"));
        QCOMPARE(window->ComboBox1->currentEntry(), -1);
        QCOMPARE(edited.count(), 1);
        // The Backspace had set the current entry to -1, so arriving at \"15\" again counts as a
        // change and gives the second entryChosen, although the same entry was chosen before.
        QTest::keyClick(window->ComboBox1, Qt::Key_5); // completes "15" again: a new current entry
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("15"));
        QCOMPARE(chosen.count(), 2);
    }

    void completionIgnoresCaseAndKeepsWhatWasTyped()
    {
        CompletingComboBox box;
        // Built so that two entries match \"aLP\" and neither in the case typed. The first, at
        // position 0, must win; -1 starts the box with no current entry.
        box.setEntries({"Alpha", "alphabet", "Beta"}, -1);
        box.lineEdit()->setText(QString());
        box.show();
        QSignalSpy chosen(&box, &CompletingComboBox::entryChosen);
        QTest::keyClicks(&box, QStringLiteral("aLP"));
        // The typed letters stay as they are and only the missing part comes from the entry,
        // \"aLP\" and then \"ha\" from \"Alpha\".
        QCOMPARE(box.text(), QStringLiteral("aLPha"));
        QCOMPARE(box.currentEntry(), 0);
        // Three keys and one signal: the first letter already makes \"Alpha\" the current entry,
        // and the two after it leave it so.
        QCOMPARE(chosen.count(), 1);
        QTest::keyClick(&box, Qt::Key_X); // begins no entry: typed as usual
        QCOMPARE(box.text(), QStringLiteral("aLPx"));
        QCOMPARE(box.currentEntry(), -1);
    }

    void arrowsInAClosedBoxStepThroughTheList()
    {
        QSignalSpy chosen(window->ComboBox1, &CompletingComboBox::entryChosen);
        // The walk starts at \"90\", position 5. Two steps reach \"120\" at position 7, the last;
        // the third Down neither wraps to \"15\" nor sends entryChosen, which is why the count
        // stays at 2.
        QTest::keyClick(window->ComboBox1, Qt::Key_Down);
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("105"));
        QTest::keyClick(window->ComboBox1, Qt::Key_Down);
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("120"));
        QTest::keyClick(window->ComboBox1, Qt::Key_Down); // the last entry: nothing happens
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("120"));
        QCOMPARE(chosen.count(), 2);
        QTest::keyClick(window->ComboBox1, Qt::Key_Up);
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("105"));
        QCOMPARE(chosen.count(), 3);
    }

    void programWritesRaiseNoEvent()
    {
        QSignalSpy chosen(window->ComboBox3, &CompletingComboBox::entryChosen);
        QSignalSpy edited(window->ComboBox3, &CompletingComboBox::userTextChanged);
        // The value is deliberately not one of the list's entries, so the box has to take a free
        // text. Neither signal may follow, or a value written by the program would be handled as
        // if the user had typed it.
        window->ComboBox3->setTextByProgram(QStringLiteral("6700012"));
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("6700012"));
        QCOMPARE(chosen.count() + edited.count(), 0);
    }

    // Columns: the text before, the keys pressed, then the text, the value and the number of
    // valueChanged signals expected. Text and value are kept apart because they can disagree: a
    // text that is no number stays visible while the value counts as 1.
    void discCountFollowsItsOwnRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("changes");

        // Packs the keys into a QTestEventList so that a row can hold a sequence. It is replayed
        // on the box later, when the box exists.
        const auto keys = [](std::initializer_list<Qt::Key> pressed) {
            QTestEventList list;
            for (Qt::Key key : pressed) {
                list.addKeyClick(key);
            }
            return list;
        };
        const QTestEventList up = keys({Qt::Key_Up});
        const QTestEventList down = keys({Qt::Key_Down});
        const QTestEventList letter = keys({Qt::Key_A});
        const QTestEventList enter = keys({Qt::Key_Return});
        const QTestEventList zero = keys({Qt::Key_0});
        const QTestEventList minus = keys({Qt::Key_Minus});
        const QTestEventList backspace = keys({Qt::Key_Backspace});
        // End comes first to drop the selection and put the caret behind the digit. Without it the
        // 7 would simply replace the selected text and the limit of one character would not be
        // tested.
        const QTestEventList twoDigits = keys({Qt::Key_End, Qt::Key_7});
        const QTestEventList retyped = keys({Qt::Key_Backspace, Qt::Key_3});

        QTest::newRow("up from 1") << "1" << up << "2" << 2 << 1;
        QTest::newRow("up at 9 does nothing") << "9" << up << "9" << 9 << 0;
        QTest::newRow("down at 1 does nothing") << "1" << down << "1" << 1 << 0;
        // 0 can be typed although it lies below the lowest count the arrows reach. Down then moves
        // up to 1 instead of going on to a negative number.
        QTest::newRow("down from a typed 0 gives 1") << "0" << down << "1" << 1 << 1;
        QTest::newRow("a letter is refused") << "1" << letter << "1" << 1 << 0;
        QTest::newRow("Enter is refused") << "1" << enter << "1" << 1 << 0;
        QTest::newRow("0 counts as 0") << "1" << zero << "0" << 0 << 1;
        QTest::newRow("a lone minus counts as 1") << "5" << minus << "-" << 1 << 1;
        QTest::newRow("emptied counts as 1") << "5" << backspace << "" << 1 << 1;
        QTest::newRow("one character at most") << "5" << twoDigits << "5" << 5 << 0;
        // Two changes, not one: emptying the box takes the value from 5 to 1, and the 3 takes it
        // from 1 to 3.
        QTest::newRow("emptied by Backspace, then retyped") << "5" << retyped << "3" << 3 << 2;
    }

    void discCountFollowsItsOwnRules()
    {
        QFETCH(QString, start);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, changes);
        DiscCountSpinBox box;
        box.setText(start);
        box.show();
        // A widget has the keyboard focus only in an active window, so the window has to be active
        // before setFocus can be seen to work in the lines below.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus(Qt::TabFocusReason); // selects the text, as Tab would
        QTRY_VERIFY(box.hasFocus());
        // Created after the start text is set, so that the count holds just the changes caused by
        // the keys.
        QSignalSpy changed(&box, &DiscCountSpinBox::valueChanged);
        keys.simulate(&box);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.value(), value);
        QCOMPARE(changed.count(), changes);
    }

    void discCountOutsideItsRangeBecomes1WhenLeft()
    {
        window->PocetDVD->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->PocetDVD, Qt::Key_0);
        QCOMPARE(window->PocetDVD->value(), 0);
        // The spy starts once the 0 has been typed and counted, so the single signal it sees comes
        // from leaving the box: the value goes from 0 to 1 together with the text.
        QSignalSpy changed(window->PocetDVD, &DiscCountSpinBox::valueChanged);
        QTest::keyClick(window->PocetDVD, Qt::Key_Tab);
        QCOMPARE(window->PocetDVD->text(), QStringLiteral("1"));
        QCOMPARE(changed.count(), 1);

        window->PocetDVD->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->PocetDVD, Qt::Key_Backspace);
        QTest::keyClick(window->PocetDVD, Qt::Key_Tab);
        QCOMPARE(window->PocetDVD->text(), QString()); // not an integer: left as it is
        // The value is already 1 while the box is empty, so leaving it has nothing to put right,
        // unlike the 0 above.
        QCOMPARE(window->PocetDVD->value(), 1);
    }

    // The percentage is cut off, never rounded up: 45 * 100 / 4460 = 1.009 gives 1, 44 gives 0.99
    // and so 0, and 1114 gives 24.98 and so 24. Progress above the maximum stops at 100, and a
    // maximum of 0 gives 0 percent where the plain formula would divide by zero.
    void gaugeDrawsItsSectorClockwiseFromNoon_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("upperRightFilled");
        QTest::addColumn<bool>("lowerRightFilled");
        QTest::addColumn<bool>("upperLeftFilled");
        QTest::addColumn<bool>("rightOfNoonFilled"); // the first 3.6 degrees, one percent's sliver

        QTest::newRow("empty") << 4460 << 0 << 0 << false << false << false << false;
        QTest::newRow("1 percent, a bonus of 45 MB alone: a sliver")
            << 4460 << 45 << 1 << false << false << false << true;
        QTest::newRow("just under 1 percent: none") << 4460 << 44 << 0 << false << false << false << false;
        QTest::newRow("a quarter") << 100 << 25 << 25 << true << false << false << true;
        QTest::newRow("just under a quarter truncates") << 4460 << 1114 << 24 << true << false << false << true;
        QTest::newRow("89 percent") << 4460 << 4010 << 89 << true << true << false << true;
        QTest::newRow("progress above maximum is full") << 650 << 4010 << 100 << true << true << true << true;
        QTest::newRow("maximum 0") << 0 << 4010 << 0 << false << false << false << false;
    }

    void gaugeDrawsItsSectorClockwiseFromNoon()
    {
        QFETCH(int, maximum);
        QFETCH(int, progress);
        QFETCH(int, percent);
        QFETCH(bool, upperRightFilled);
        QFETCH(bool, lowerRightFilled);
        QFETCH(bool, upperLeftFilled);
        QFETCH(bool, rightOfNoonFilled);
        PieGauge gauge;
        gauge.resize(105, 105);
        gauge.setMaximum(maximum);
        gauge.setProgress(progress);
        QCOMPARE(gauge.percent(), percent);
        // Angles are in sixteenths of a degree, as QPainter takes them, and negative means
        // clockwise. 25 percent gives -1440, which is 90 degrees; 89 percent gives -5126, about
        // 320.4 degrees, with the fraction dropped by the integer division.
        QCOMPARE(gauge.sectorSpan(), -percent * 360 * 16 / 100);
        const QImage picture = gauge.grab().toImage();
        // Tests for pure black, so the points below lie well inside their quarters, away from
        // edges where smoothing could mix colours. The point at 32,25 is some 323 degrees past
        // noon: at 89 percent the sector ends just before it, at 320.4, so it must still be empty.
        const auto filled = [&](int x, int y) { return picture.pixelColor(x, y) == QColor(Qt::black); };
        QCOMPARE(filled(72, 25), upperRightFilled); // between 12 and 3 o'clock
        QCOMPARE(filled(72, 80), lowerRightFilled); // between 3 and 6
        QCOMPARE(filled(32, 25), upperLeftFilled); // between 9 and 12
        QCOMPARE(filled(54, 10), rightOfNoonFilled); // 2 degrees past noon, near the rim
        QCOMPARE(picture.pixelColor(1, 1), gauge.palette().color(QPalette::Button)); // the corner
    }

    // Every cycle visibly empties the pie and fills it again: one paint per percentage point, from 0 up.
    void gaugeIsPaintedEmptyingAndFillingAgain_data()
    {
        // A total of 4010 on a medium of 650 is more than six times what fits, so the gauge stops
        // at 100 and the colour tells the user that it does not fit.
        QTest::addColumn<QString>("medium");
        QTest::addColumn<int>("finalPercent");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("defaults, 4010 of 4460") << "4460" << 89 << QColor(Qt::black);
        QTest::newRow("4010 of 650 does not fit: full and red") << "650" << 100 << QColor(255, 0, 0);
    }

    void gaugeIsPaintedEmptyingAndFillingAgain()
    {
        QFETCH(QString, medium);
        QFETCH(int, finalPercent);
        QFETCH(QColor, colour);
        // Writing the medium by program starts no calculation, so the first click is needed to
        // bring the new capacity into the gauge. The cycle that is watched then begins and ends
        // with the same final percentage.
        window->ComboBox12->setTextByProgram(medium);
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton); // the new capacity in place
        QCOMPARE(window->Gauge1->percent(), finalPercent);
        // A paint left over from the first click would otherwise reach the filter installed below
        // and put an extra value in front of the expected 0.
        QCoreApplication::processEvents(); // paints still pending from that cycle

        // Notes the gauge's state at the moment of each paint, before the gauge handles it. Qt
        // merges update requests that are still waiting, so a step that only asked for an update
        // would be missing from the list; the test thus requires a paint of its own for each step.
        // The cast holds because the filter is installed on the gauge alone.
        struct PaintWatch : QObject {
            QList<int> percents;
            QList<QColor> colours;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint) {
                    auto* gauge = static_cast<PieGauge*>(watched);
                    percents << gauge->percent();
                    colours << gauge->foreColour();
                }
                return false;
            }
        } watch;
        window->Gauge1->installEventFilter(&watch);
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
        // Removed straight after the click, so the whole animation has to take place within the
        // handling of the click, and later repaints for other reasons are not counted.
        window->Gauge1->removeEventFilter(&watch);

        QList<int> expected;
        // Both ends belong to the cycle: 89 percent needs 90 paints, from 0 to 89, and 100 percent
        // needs 101.
        for (int percent = 0; percent <= finalPercent; ++percent) {
            expected << percent;
        }
        QCOMPARE(watch.percents, expected);
        // The colour must be right from the first paint on, so a result that does not fit is red
        // already while the pie fills and does not turn red at the end.
        QCOMPARE(watch.colours, QList<QColor>(expected.size(), colour));
    }

    void percentageLabelCoversTheGaugeText()
    {
        // Both positions are relative to the shared parent, so subtracting the gauge's gives the
        // label's place inside the gauge: 94,207 minus 56,160 is 38,47. With 35 by 13 pixels the
        // label lies around the gauge's middle and has to cover the gauge's own text completely.
        const QRect labelInGauge = window->Label2->geometry().translated(-window->Gauge1->pos());
        QVERIFY(labelInGauge.contains(window->Gauge1->textRect()));
        QVERIFY(window->Label2->isVisible());
        const QWidgetList above = window->Gauge1->parentWidget()->findChildren<QWidget*>().toVector();
        // Among siblings Qt paints in the order of the parent's child list, so the later one lies
        // on top. If the label were not found its index would be -1 and the check would fail as
        // well.
        QVERIFY(above.indexOf(window->Label2) > above.indexOf(window->Gauge1)); // drawn after, so on top
    }

    // At rest, with the mouse elsewhere: only the globe is flat; the others show their border. What a
    // button shows inside it is centred, a picture beside a caption as one pair.
    void buttonsShowTheirBorderAndCentreWhatTheyShow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("border");

        QTest::newRow("compute, picture and caption") << "SpeedButton1" << true;
        QTest::newRow("fit") << "SpeedButton2" << true;
        QTest::newRow("copy bit/s") << "SpeedButton4" << true;
        QTest::newRow("copy Kbit/s") << "SpeedButton5" << true;
        QTest::newRow("globe, flat") << "SpeedButton3" << false;
    }

    void buttonsShowTheirBorderAndCentreWhatTheyShow()
    {
        QFETCH(QString, button);
        QFETCH(bool, border);
        QWidget* control = this->control(button);
        QVERIFY2(control != nullptr, qPrintable(button));
        // Takes the pointer off the buttons: one under the mouse may be drawn highlighted, and the
        // flat one would then show a border.
        QTest::mouseMove(window->Edit5);
        const QImage picture = control->grab().toImage();
        const QColor face = window->Panel2->palette().color(QPalette::Button);
        const int w = picture.width();
        const int h = picture.height();
        // Adds up the differences in red, green and blue and ignores a sum up to 24, so slight
        // shading of the face counts neither as border nor as content.
        const auto differs = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24;
        };

        // the border: the middle of the left edge stands out from the panel, or does not
        QCOMPARE(differs(picture.pixelColor(0, h / 2), face), border);

        // the contents: the columns where the button differs from the same button showing nothing
        SpeedButton blank(QString(), control->parentWidget(),
                          border ? SpeedButton::Look::Raised : SpeedButton::Look::Flat);
        // The blank button has the same size, parent and look, so border and background are equal
        // in both pictures and what differs is the content. It is a local object and is gone from
        // the panel when the test ends.
        blank.setGeometry(control->geometry());
        const QImage faceOnly = blank.grab().toImage();
        int first = -1;
        int last = -1;
        // Goes through the columns from left to right; one differing pixel is enough for a column,
        // hence the break. The first hit stays in first, while last moves on to the rightmost one.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if (differs(picture.pixelColor(x, y), faceOnly.pixelColor(x, y))) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        QVERIFY(first >= 0);
        const int leftGap = first;
        const int rightGap = w - 1 - last;
        // With a width of 97 and contents in columns 30 to 66 the gaps are 30 and 97 - 1 - 66 =
        // 30. Two pixels are allowed because an odd remainder cannot be split evenly and a glyph
        // need not fill its cell to the edge.
        QVERIFY2(std::abs(leftGap - rightGap) <= 2,
                 qPrintable(QStringLiteral("contents from column %1 to %2 of %3").arg(first).arg(last).arg(w)));
    }

    // Each button with a picture shows its drawing (src/resources/icons) at the size it shows it: what the
    // button shows is the same button with nothing in its picture, the drawing laid over it somewhere.
    void buttonsShowTheirDrawings_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<int>("size");

        QTest::newRow("compute: the compact disc, 16 px") << "SpeedButton1"
                                                          << "disc.svg" << 16;
        QTest::newRow("version: the globe, 32 px") << "SpeedButton3"
                                                   << "globe.svg" << 32;
    }

    void buttonsShowTheirDrawings()
    {
        QFETCH(QString, button);
        QFETCH(QString, drawing);
        QFETCH(int, size);
        auto* shown = qobject_cast<SpeedButton*>(control(button));
        QVERIFY(shown != nullptr);
        QTest::mouseMove(window->Edit5);
        // All pictures compared here are brought to the same format, since pixel values are
        // compared directly and the drawing is blended onto one of them.
        const QImage picture = shown->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // the same button, its picture a transparent one of the same size
        SpeedButton blank(shown->text(), shown->parentWidget(),
                          shown->autoRaise() ? SpeedButton::Look::Flat : SpeedButton::Look::Raised);
        blank.setGeometry(shown->geometry());
        // A transparent picture and not none at all: the button then keeps the space for it, and a
        // caption beside it stays where it is. Without a picture the caption would be centred
        // alone and would show up as a difference.
        QPixmap clear(shown->iconSize());
        clear.fill(Qt::transparent);
        blank.setIcon(QIcon(clear));
        blank.setIconSize(shown->iconSize());
        const QImage withoutIt = blank.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(withoutIt.size(), picture.size());
        // the drawing, rendered as a transparent picture of that size is drawn
        QSvgRenderer renderer(QStringLiteral(MORVELLAN_ICONS_DIR "/") + drawing);
        // A renderer that could not load its file draws nothing, so a missing or broken drawing is
        // reported here and not as a mismatch of pixels further down.
        QVERIFY(renderer.isValid());
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        // The memory of a new QImage is not initialised, so it has to be cleared before a drawing
        // with transparent parts is painted on it.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();

        // where the button differs from the blank one
        QRect differing;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != withoutIt.pixel(x, y)) {
                    // Grows the rectangle to take in each differing pixel. Uniting with the null
                    // rectangle it starts as gives just the new pixel, so the first hit needs no
                    // special case.
                    differing |= QRect(x, y, 1, 1);
                }
            }
        }
        // The search below takes its limits from this rectangle, so an empty one has to stop the
        // test first.
        QVERIFY2(!differing.isEmpty(), "the button shows no picture");
        // the drawing over the blank button, at each place where it covers all that differs: one must be
        // what the button shows, to a level or two of each colour
        const auto same = [](QRgb a, QRgb b) {
            // Allows for rounding: the button and this test may blend half-transparent edge pixels
            // by different routes. Alpha is left out of the comparison.
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        bool found = false;
        // The drawing may have transparent margins, so the area that differs can be smaller than
        // size and its exact place is unknown. For 16 px and differing rows 5 to 18 the tops tried
        // are 3, 4 and 5, the ones whose square covers these rows. If the area is larger than the
        // drawing the loop has no pass and found stays false.
        for (int top = differing.bottom() - size + 1; !found && top <= differing.top(); ++top) {
            for (int left = differing.right() - size + 1; !found && left <= differing.left(); ++left) {
                // Starts from the blank picture at each place. Painting makes the copy separate
                // from withoutIt, so one attempt leaves no trace in the next.
                QImage expected = withoutIt;
                QPainter over(&expected);
                over.drawImage(left, top, drawn);
                over.end();
                // Assumed to match until a pixel says otherwise. The first mismatch sets it to
                // false and ends both inner loops, and a full match ends the outer ones. The whole
                // button is compared, not only the square of the drawing, so stray marks elsewhere
                // fail too.
                found = true;
                for (int y = 0; found && y < picture.height(); ++y) {
                    for (int x = 0; found && x < picture.width(); ++x) {
                        found = same(expected.pixel(x, y), picture.pixel(x, y));
                    }
                }
            }
        }
        QVERIFY2(found, qPrintable(QStringLiteral("the picture the button shows, at %1, is not %2 drawn at %3 px")
                                       .arg(morvellan::testing::RectText(differing), drawing)
                                       .arg(size)));
    }

    // Every box shows its whole text, also where the desktop's font DPI is not 96 and the window is not
    // scaled (run once more with QT_FONT_DPI=144 and QT_ENABLE_HIGHDPI_SCALING=0).
    void boxesShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("media, bold, no bevel: 4460") << "ComboBox12";
        QTest::newRow("video: 6000000") << "ComboBox3";
        QTest::newRow("result, bold: 4010") << "Edit5";
        QTest::newRow("disc count, bold: 1") << "PocetDVD";
    }

    void boxesShowTheirWholeText()
    {
        QFETCH(QString, box);
        QWidget* found = control(box);
        QVERIFY2(found != nullptr, qPrintable(box));
        // The editable boxes hold a line edit as a child, while the result box is one itself.
        // findChild does not consider the widget it is called on, hence the second attempt by a
        // cast.
        auto* edit = found->findChild<QLineEdit*>();
        if (edit == nullptr) {
            edit = qobject_cast<QLineEdit*>(found);
        }
        QVERIFY(edit != nullptr);
        // where the caret ends up after the text, against a field wide enough never to scroll
        QLineEdit wide;
        QFont font = edit->font();
        // Marks each property of the font as set on purpose. Otherwise setFont would fill the
        // properties that the edit field merely inherited from its parent with those of the
        // default font, and the widths would not be comparable.
        font.setResolveMask(QFont::AllPropertiesResolved); // the inherited font too, not the default
        wide.setFont(font);
        // Frame, margins and alignment shift where the text begins, so they are copied as well.
        // What is left to differ is the width, and with it whether the field has to scroll.
        wide.setFrame(edit->hasFrame());
        wide.setTextMargins(edit->textMargins());
        wide.setAlignment(edit->alignment());
        wide.resize(1000, edit->height());
        wide.setText(edit->text());
        wide.end(false);
        // Both carets go to the end of the text, without selecting. A narrow field scrolls to keep
        // its caret in view, and that is what the two checks below are looking for.
        edit->end(false);
        const auto caret = [](QLineEdit& field) { return field.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
        QVERIFY2(caret(*edit).right() <= edit->width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                                       .arg(edit->text())
                                                                       .arg(caret(wide).right())
                                                                       .arg(edit->width())));
        // Needed beside the check above: a field too narrow for its text scrolls and still has its
        // caret inside. If the text needs 60 px and the field has 50, the caret would stand near
        // 50 here and near 60 in the wide field.
        QCOMPARE(caret(*edit).center().x(), caret(wide).center().x()); // nothing scrolled out at the left
    }

    void mediaBoxIsBoldInItsTextAndItsList()
    {
        QVERIFY(window->ComboBox12->lineEdit()->font().bold());
        QVERIFY(!window->ComboBox1->lineEdit()->font().bold());
        window->ComboBox12->setFocus(Qt::TabFocusReason);
        // The list is a window of its own with its own font, so the bold face of the text does not
        // prove that the list is bold, and it can be seen only while it is open. Escape closes it
        // without a choice, which the last check confirms.
        QTest::keyClick(window->ComboBox12, Qt::Key_F4); // opens the list
        QTRY_VERIFY(window->ComboBox12->view()->isVisible());
        QVERIFY(window->ComboBox12->view()->font().bold());
        QTest::keyClick(window->ComboBox12->view(), Qt::Key_Escape);
        QTRY_VERIFY(!window->ComboBox12->view()->isVisible());
        QCOMPARE(window->ComboBox12->text(), QStringLiteral("4460"));
    }

    void buttonsNeverTakeTheFocus()
    {
        window->ComboBox4->setFocus(Qt::TabFocusReason);
        // Counted before and after the click so that the test cannot pass because the click did
        // nothing: the button must have computed once while the focus stayed where it was.
        const int before = recomputes();
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window->ComboBox4);
        QCOMPARE(recomputes(), before + 1);
        for (SpeedButton* button : {window->SpeedButton1, window->SpeedButton2, window->SpeedButton3,
                                    window->SpeedButton4, window->SpeedButton5}) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    void resultBoxTakesFocusButNoTyping()
    {
        window->Edit5->setFocus(Qt::TabFocusReason);
        // Arrives with the whole \"4010\" selected, so if typing were accepted these digits would
        // replace it at once and the text would differ.
        QTest::keyClicks(window->Edit5, QStringLiteral("12"));
        QCOMPARE(window->Edit5->text(), QStringLiteral("4010"));
        QVERIFY(window->Edit5->isReadOnly());
    }

    void failureInAnEventReachesTheErrorReportAndTheToolGoesOn()
    {
        // a throwing event handler, as any handler of the window could be
        struct Throwing : QWidget {
            // Throws only for QEvent::User and hands the rest to QWidget, so that creating and
            // destroying the widget works as usual.
            bool event(QEvent* e) override
            {
                if (e->type() == QEvent::User) {
                    throw Failure("Invalid floating point operation");
                }
                return QWidget::event(e);
            }
        } widget;
        QEvent event(QEvent::User);
        // sendEvent passes through the application's notify() before it reaches the widget. The
        // exception has to be caught on that way: if it came out here, the test would end instead
        // of reaching the next line.
        QApplication::sendEvent(&widget, &event);
        // Exactly one entry is expected, and it ends in a full stop that the thrown text does not
        // have.
        QCOMPARE(platform->errors, QStringList{"Invalid floating point operation."});
        QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
        QCOMPARE(window->Edit5->text(), QStringLiteral("4010"));
    }

    // A panel along the top of the desktop keeps its strip: the window is centred in the area it leaves.
    // Last of all, so that the panel coming and going never touches the window of another test.
    void centredInTheAreaAPanelLeaves()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER")) {
            QSKIP("a panel's strip is kept for it by a window manager on X11");
        }
        // The window from init would have been placed in the full area already, and as a window is
        // placed once it would not move for the panel. A new one is opened when the strip is
        // reserved.
        closeWindow();
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect whole = screen->geometry();
        // The later check on the top edge means something only if nothing is reserved at the
        // start; a strip left over from elsewhere would falsify both the expected height and the
        // final state.
        QCOMPARE(screen->availableGeometry(), whole); // no panel yet
        constexpr int kPanelHeight = 120;
        QWidget panel(nullptr, Qt::FramelessWindowHint);
        panel.setWindowTitle(QStringLiteral("panel"));
        panel.setGeometry(whole.left(), whole.top(), whole.width(), kPanelHeight);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // the panel asks for its strip as desktop panels do, and the window manager keeps it free
        const QString strut = QStringLiteral("0, 0, %1, 0, 0, 0, 0, 0, %2, %3, 0, 0")
                                  .arg(kPanelHeight)
                                  .arg(whole.left())
                                  .arg(whole.right());
        // The property holds twelve numbers: the widths kept at the left, right, top and bottom,
        // followed by a start and an end along each of these sides. On a screen 1280 wide at 0 the
        // string is \"0, 0, 120, 0, 0, 0, 0, 0, 0, 1279, 0, 0\": 120 rows at the top, over the
        // whole width. 32c tells xprop to write them as 32-bit cardinals.
        QCOMPARE(QProcess::execute(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), QString::number(panel.winId()), QStringLiteral("-f"),
                                    QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"),
                                    QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"), strut}),
                 0);
        // The manager first has to read the property and publish a new work area, and Qt then has
        // to hear of it. Opening the window earlier could place it by the old area.
        QTRY_COMPARE(screen->availableGeometry().top(), whole.top() + kPanelHeight);
        // Declared after the panel, so it runs before the panel is destroyed, also when a check
        // below fails and returns early. It waits until the strip is free again, not merely until
        // the panel is closed.
        const auto panelGone = qScopeGuard([&] {
            panel.close();
            QTRY_COMPARE(screen->availableGeometry(), whole); // for the tests after this one
        });

        QVERIFY(openWindow());
        QCOMPARE(morvellan::testing::FreeAreaOnX11().top(), whole.top() + kPanelHeight);
        QString where;
        // The panel moves the middle of the free area down by half its height, 60 px, far more
        // than the 2 px allowed. On a screen 768 high the centre goes from row 383 to (120 + 767)
        // / 2 = 443, so a window centred on the whole screen would fail.
        QVERIFY2(framedWindowComesToTheCentre(where), qPrintable(where));
    }
};

MORVELLAN_GUI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

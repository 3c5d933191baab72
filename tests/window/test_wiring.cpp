// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every key, click and accelerator of the real window, driven with real key and mouse events.
// Recomputes are counted as the window reports them, one as each begins.

#include "desktop_session.h"
#include "gui_harness.h"
#include "window/form/placement.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/speed_button.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>

#ifdef MORVELLAN_QUEUED_INPUT
#include "held_key.h"
#endif

using namespace morvellan;
using morvellan::testing::FrameOnX11;
using morvellan::testing::RectText;
using morvellan::testing::TextOf;
using morvellan::testing::Within;
using morvellan::testing::X11Frame;
using morvellan::testing::Xdotool;

namespace {

const QColor kRed(255, 0, 0);

// How text reaches a box.
enum class Entry { Keys, InputMethod, Drop };

QColor VideoBackground(TCalculator& window)
{
    return window.ComboBox3->lineEdit()->palette().color(QPalette::Base);
}

// A right click on a control, through the window as the window system delivers it: the press is what
// opens a context menu on X11 and Wayland.
void RightClick(QWidget* control)
{
    QWidget* top = control->window();
    const QPoint inside = control->mapTo(top, control->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, inside);
}

// Counts the events of one type that reach a control.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, int& count)
        : type_(type)
        , count_(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) {
            ++count_;
        }
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

// The widgets that wheel events reached, anywhere in the program: where a wheel went that missed its box.
class WheelsSeen : public QObject {
public:
    WheelsSeen() { qApp->installEventFilter(this); }
    QString receivers() const { return receivers_.isEmpty() ? QStringLiteral("none") : receivers_.join(u", "); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            receivers_ << QStringLiteral("%1 %2").arg(receiver->metaObject()->className(), receiver->objectName());
        }
        return false;
    }

private:
    QStringList receivers_;
};

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestWiring : public morvellan::testing::WindowTest {
    Q_OBJECT

    // The harness's lookup: nullptr when the window has no such control, which focus() then refuses.
    QWidget* field(const QString& name) const { return control(name); }

    // Select everything and delete it, the way a user empties a box.
    [[nodiscard]] static bool empty(QWidget* target)
    {
        if (!focus(target)) {
            return false;
        }
        QTest::keyClick(target, Qt::Key_Backspace);
        return true;
    }

    // Pastes text into a box the one way the number boxes take it: the Paste of the field's own
    // context menu, opened by a right click and chosen by a click.
    [[nodiscard]] bool pasteFromTheContextMenu(QWidget* box, const QString& text)
    {
        QLineEdit* edit = qobject_cast<QComboBox*>(box) != nullptr ? static_cast<QComboBox*>(box)->lineEdit()
                                                                   : qobject_cast<QLineEdit*>(box);
        if (edit == nullptr) {
            return false;
        }
        QGuiApplication::clipboard()->setText(text);
        bool chosen = false;
        QTimer chooser;
        chooser.setInterval(10);
        connect(&chooser, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) {
                return;
            }
            chooser.stop();
            for (QAction* action : menu->actions()) {
                // "&Paste\tCtrl+V": Qt's own menu, untranslated
                if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")) && action->isEnabled()) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    chosen = true;
                }
            }
            if (!chosen) {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        chooser.start();
        RightClick(edit);
        return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }) && chosen;
    }

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void enterMovesTheFocusAndRecomputes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("cycles");

        QTest::newRow("film length to video") << "ComboBox1"
                                              << "ComboBox3" << 1;
        QTest::newRow("menu 2 audio to bonus") << "ComboBox10"
                                               << "Bonus" << 1;
        QTest::newRow("video to audio 1") << "ComboBox3"
                                          << "ComboBox2" << 1;
        QTest::newRow("media back to film length") << "ComboBox12"
                                                   << "ComboBox1" << 1;
        QTest::newRow("bonus back to film length, twice") << "Bonus"
                                                          << "ComboBox1" << 2;
        QTest::newRow("result box back, no recompute") << "Edit5"
                                                       << "ComboBox1" << 0;
        QTest::newRow("disc count: nothing") << "PocetDVD"
                                             << "PocetDVD" << 0;
    }

    void enterMovesTheFocusAndRecomputes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, cycles);
        QVERIFY(focus(field(from)));
        const int before = recomputes();
        const QString text = TextOf(field(from));
        QTest::keyClick(field(from), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(recomputes() - before, cycles);
        QCOMPARE(TextOf(field(from)), text); // Enter itself never reaches the box
        QVERIFY(platform->warnings.isEmpty());
    }

    // A figure with the desktop's decimal separator is read, and a recompute keeps it in the window
    // colour: a comma figure on a Slovak desktop is as good as a point figure in the C locale. Alt+K
    // copies the video bitrate in kbit/s from it, truncated (6000000.5 / 1024 = 5859.38).
    void pastedFiguresUseTheDesktopsDecimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("videoRed");

        // 5400 s x 6,000,000.5 bit/s = 3862.38 MB of video, as at 6,000,000: 4010 MB with the audio
        QTest::newRow("C: 6000000.5 in the video box") << "C"
                                                       << "ComboBox3"
                                                       << "6000000.5"
                                                       << "4010" << false;
        QTest::newRow("sk_SK: 6000000,5 in the video box") << "sk_SK"
                                                           << "ComboBox3"
                                                           << "6000000,5"
                                                           << "4010" << false;
        // 90.5 min: 5430 s x 6,000,000 bit/s = 3883.84 MB and 5430 s x 224 kbit/s = 148.48 MB, 4032 in all
        QTest::newRow("sk_SK: 90,5 in the film length") << "sk_SK"
                                                        << "ComboBox1"
                                                        << "90,5"
                                                        << "4032" << false;
    }

    void pastedFiguresUseTheDesktopsDecimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        QFETCH(bool, videoRed);
        window->setLocale(QLocale(locale));
        QCOMPARE(window->locale().decimalPoint(),
                 locale == QLatin1String("C") ? QStringLiteral(".") : QStringLiteral(","));
        QVERIFY(focus(field(box))); // the whole text selected: the paste replaces it
        QVERIFY(pasteFromTheContextMenu(field(box), pasted));
        QCOMPARE(TextOf(field(box)), pasted);
        QTest::keyClick(field(box), Qt::Key_Return); // recomputes
        QCOMPARE(platform->warnings, QStringList{});
        QCOMPARE(window->Edit5->text(), result);
        QCOMPARE(VideoBackground(*window), videoRed ? kRed : QGuiApplication::palette().color(QPalette::Base));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // the access key works in the active window: the context menu gives the activation back
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->focusWidget() != nullptr);
        QTest::keyClick(window->focusWidget(), Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != QLatin1String("before") || !platform->errors.isEmpty());
        QVERIFY2(platform->errors.isEmpty(),
                 qPrintable(QStringLiteral("Alt+K reported: ") + platform->errors.join(u'|')));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5859"));
    }

    void enterInBonusWithAnEmptyMenuLengthWarnsTwice_data()
    {
        QTest::addColumn<bool>("realDialogs");
        QTest::addColumn<bool>("answeredByAnotherProgram");
        QTest::newRow("recorded warnings") << false << false;
        // the window is active again only some time after the dialog closes
        QTest::newRow("real warning dialogs") << true << false;
        // Another program focuses the first warning itself and types Return into it, as automation and
        // some assistive tools do. The warning is gone before the program lets the key go, so the key stays
        // down and repeats until a second later; the second warning stays up until it is answered.
        QTest::newRow("real warning dialogs, the first answered by another program") << true << true;
    }

    void enterInBonusWithAnEmptyMenuLengthWarnsTwice()
    {
        QFETCH(bool, realDialogs);
        QFETCH(bool, answeredByAnotherProgram);
        if (answeredByAnotherProgram && QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("another program answers a dialog through the X server");
        }
        const auto releaseReturn = qScopeGuard([] {
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Return")});
        });
        QVERIFY(empty(window->ComboBox6));
        QVERIFY(focus(window->Bonus));
        platform->warnings.clear();
        platform->realDialogs = realDialogs;
        if (answeredByAnotherProgram) {
            platform->answerWarning = [this](QWidget* box) {
                const QString id = QString::number(box->winId());
                if (platform->warnings.size() == 1) {
                    QProcess::startDetached(
                        QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("xdotool windowfocus --sync %1; "
                                                              "xdotool key --delay 1000 --window %1 Return")
                                                   .arg(id)});
                    return;
                }
                QTest::qWait(1000); // while the key repeats, the warning stays
                QVERIFY(box->isVisible());
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Return")});
                QTest::keyClick(box, Qt::Key_Return);
            };
        }
        const int before = recomputes();
        QTest::keyClick(window->Bonus, Qt::Key_Return);
        QCOMPARE(platform->warnings, (QStringList{"Vkladaj len celé císla !!!", "Vkladaj len celé císla !!!"}));
        QCOMPARE(recomputes(), before + 2);
        QCOMPARE(window->focusWidget(), window->ComboBox1); // the window's focus, active or not yet
        // and nothing more comes once the window is active again, however long it takes
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QTest::qWait(500);
        QCOMPARE(platform->warnings.size(), 2);
        QCOMPARE(recomputes(), before + 2);
    }

    // Return held in the emptied film length: its press warns, and its repeats, 10 s of them (marked as
    // such, or unmarked, a release and a press at one instant, as some X servers send them), answer
    // nothing: the one warning stays until the user lets go and answers it, and no second one comes.
    void aHeldReturnWarnsOnce_data()
    {
        QTest::addColumn<bool>("marked"); // the repeats marked as such
        QTest::newRow("its repeats marked") << true;
        QTest::newRow("its repeats unmarked: a release and a press at one instant") << false;
    }

    void aHeldReturnWarnsOnce()
    {
#ifndef MORVELLAN_QUEUED_INPUT
        QSKIP("needs Qt's platform interface headers (qt6-base-private-dev) to queue keys as a window system does");
#else
        QFETCH(bool, marked);
        QVERIFY(empty(window->ComboBox1));
        platform->warnings.clear();
        platform->realDialogs = true;
        using morvellan::testing::Repeats;
        morvellan::testing::HeldKey held(Qt::Key_Return, marked ? Repeats::Marked : Repeats::Unmarked,
                                         window->windowHandle());
        bool openThroughout = false;
        platform->answerWarning = [&](QWidget* box) {
            if (platform->warnings.size() > 1) {
                QTest::keyClick(box, Qt::Key_Return); // one too many: answered at once
                return;
            }
            QTRY_VERIFY_WITH_TIMEOUT(box->isActiveWindow(), 10000);
            const QPointer<QWidget> warning(box);
            held.repeat(250);
            openThroughout = warning != nullptr && warning->isVisible();
            held.release();
            if (openThroughout) {
                held.tap(Qt::Key_Return);
            }
        };
        held.press();
        QTRY_VERIFY(!platform->warnings.isEmpty());
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(platform->warnings, QStringList{"Vkladaj len celé císla !!!"});
        QVERIFY2(openThroughout, "a repeat of the held key answered the warning");
#endif
    }

    // A dialog coming to the front is not the focus leaving a box: the disc count keeps its typed 0
    // and the bonus box does not recompute, until the user really moves on.
    void aDialogOverABoxIsNotLeavingIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("textAfterLeaving");

        QTest::newRow("disc count, typed 0: capacity 0") << "PocetDVD"
                                                         << "0"
                                                         << "1";
        QTest::newRow("bonus, Alt+V with an empty menu length") << "Bonus"
                                                                << ""
                                                                << "0";
    }

    void aDialogOverABoxIsNotLeavingIt()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, textAfterLeaving);
        QWidget* control = field(box);
        if (typed.isEmpty()) {
            QVERIFY(empty(window->ComboBox6));
        }
        QVERIFY(focus(control));
        platform->warnings.clear();
        platform->realDialogs = true;
        const int before = recomputes();
        QStringList seenWhileWarning;
        platform->whileWarningShows = [&] {
            seenWhileWarning << TextOf(control) << QString::number(recomputes() - before);
        };
        if (typed.isEmpty()) {
            QTest::keyClick(control, Qt::Key_V, Qt::AltModifier); // the button clicks a moment later
        } else {
            QTest::keyClicks(control, typed);
        }
        QTRY_COMPARE(platform->warnings, QStringList{"Vkladaj len celé císla !!!"});
        QCOMPARE(seenWhileWarning, (QStringList{"0", "1"})); // the box's text, recomputes so far
        QCOMPARE(recomputes(), before + 1);
        window->activateWindow(); // as the window manager does after the dialog, sooner or later
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(recomputes(), before + 1);

        platform->realDialogs = false;
        QTest::keyClick(control, Qt::Key_Tab); // a real move: the box is left now
        QCOMPARE(TextOf(control), textAfterLeaving);
        QCOMPARE(recomputes(), before + 2);
    }

    // Text reaches a box by keys, by an input method's commit (a dead key, a compose sequence, IBus or
    // fcitx) or by a drop; whichever way, it passes the same filter and completion, a character at a time.
    void numberBoxesTakeDigitsAndBackspaceOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("text");

        // each starts with its whole text selected
        QTest::newRow("film length: letter") << "ComboBox1"
                                             << "a" << Entry::Keys << "90";
        QTest::newRow("film length: minus") << "ComboBox1"
                                            << "-" << Entry::Keys << "90";
        QTest::newRow("film length: separator") << "ComboBox1"
                                                << "." << Entry::Keys << "90";
        QTest::newRow("film length: digits") << "ComboBox1"
                                             << "8x8" << Entry::Keys << "88";
        QTest::newRow("menu audio: digits") << "ComboBox10"
                                            << "77" << Entry::Keys << "77";
        QTest::newRow("bonus: letters") << "Bonus"
                                        << "abc" << Entry::Keys << "0";
        QTest::newRow("bonus: four digits at most") << "Bonus"
                                                    << "123456" << Entry::Keys << "1234";
        QTest::newRow("media: a blank") << "ComboBox12"
                                        << " " << Entry::Keys << "4460";
        QTest::newRow("media: completion") << "ComboBox12"
                                           << "8" << Entry::Keys << "8120";
        // "1" completes to 15, "a" is dropped, "12" completes to 120
        QTest::newRow("film length: 1a2 typed") << "ComboBox1"
                                                << "1a2" << Entry::Keys << "120";
        QTest::newRow("film length: 1a2 committed by an input method") << "ComboBox1"
                                                                       << "1a2" << Entry::InputMethod << "120";
        QTest::newRow("media: 8 committed, completed") << "ComboBox12"
                                                       << "8" << Entry::InputMethod << "8120";
        QTest::newRow("bonus: 1a2 typed") << "Bonus"
                                          << "1a2" << Entry::Keys << "12";
        QTest::newRow("bonus: 1a2 committed by an input method") << "Bonus"
                                                                 << "1a2" << Entry::InputMethod << "12";
        QTest::newRow("bonus: 123456 committed, four digits at most") << "Bonus"
                                                                      << "123456" << Entry::InputMethod << "1234";
        QTest::newRow("disc count: a3 typed") << "PocetDVD"
                                              << "a3" << Entry::Keys << "3";
        QTest::newRow("disc count: a3 committed by an input method") << "PocetDVD"
                                                                     << "a3" << Entry::InputMethod << "3";
        // dropped at the end of the text, which the drop leaves unselected: as typed there
        QTest::newRow("film length: 1a2 dropped after 90") << "ComboBox1"
                                                           << "1a2" << Entry::Drop << "9012";
        QTest::newRow("bonus: 1a2 dropped after 0") << "Bonus"
                                                    << "1a2" << Entry::Drop << "012";
    }

    void numberBoxesTakeDigitsAndBackspaceOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(Entry, entry);
        QFETCH(QString, text);
        QVERIFY(focus(field(name)));
        switch (entry) {
        case Entry::Keys:
            QTest::keyClicks(field(name), typed);
            break;
        case Entry::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
            break;
        }
        case Entry::Drop: {
            // onto the box's text field, right of its text, as a drag from another program ends
            auto* edit = qobject_cast<QLineEdit*>(field(name));
            if (edit == nullptr) {
                edit = field(name)->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
            }
            QVERIFY(edit != nullptr);
            QMimeData dragged;
            dragged.setText(typed);
            const QPointF end(edit->width() - 3, edit->height() / 2.0);
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
            break;
        }
        }
        QCOMPARE(TextOf(field(name)), text);
    }

    void editingShortcutsDoNothingInNumberBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("film length") << "ComboBox1";
        QTest::newRow("video") << "ComboBox3";
        QTest::newRow("bonus") << "Bonus";
        QTest::newRow("media") << "ComboBox12";
    }

    void editingShortcutsDoNothingInNumberBoxes()
    {
        QFETCH(QString, name);
        QGuiApplication::clipboard()->setText(QStringLiteral("777"));
        QVERIFY(focus(field(name)));
        const QString before = TextOf(field(name));
        QTest::keyClick(field(name), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field(name), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(TextOf(field(name)), before);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("777"));
    }

    void backspaceWorksInNumberBoxes()
    {
        QVERIFY(focus(window->ComboBox1));
        QTest::keyClick(window->ComboBox1, Qt::Key_End);
        QTest::keyClick(window->ComboBox1, Qt::Key_Backspace);
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("9"));
        QVERIFY(focus(window->Bonus));
        QTest::keyClick(window->Bonus, Qt::Key_Backspace);
        QCOMPARE(window->Bonus->text(), QString());
    }

    void typing9OverTheVideoTextChooses9000000AndRecomputes()
    {
        QVERIFY(focus(window->ComboBox3));
        const int before = recomputes();
        QTest::keyClick(window->ComboBox3, Qt::Key_9);
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("9000000"));
        QCOMPARE(window->ComboBox3->currentEntry(), 12);
        QCOMPARE(recomputes() - before, 1);
        QCOMPARE(window->Edit5->text(), QStringLiteral("5941"));
        QCOMPARE(VideoBackground(*window), QGuiApplication::palette().color(QPalette::Base));
    }

    void copyButtonsFillTheClipboardFromAnyField_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("copied");

        QTest::newRow("Alt+K from film length") << "ComboBox1" << int(Qt::Key_K) << "5859";
        QTest::newRow("Alt+K from bonus") << "Bonus" << int(Qt::Key_K) << "5859";
        QTest::newRow("Alt+K from the disc count") << "PocetDVD" << int(Qt::Key_K) << "5859";
        QTest::newRow("Alt+B from media") << "ComboBox12" << int(Qt::Key_B) << "6000000";
        QTest::newRow("Alt+B from the result") << "Edit5" << int(Qt::Key_B) << "6000000";
    }

    void copyButtonsFillTheClipboardFromAnyField()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, copied);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(focus(field(from)));
        const int before = recomputes();
        QTest::keyClick(field(from), Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(QApplication::focusWidget()->objectName(), from);
        QCOMPARE(recomputes(), before);
    }

    void accessKeysClickInEitherCase_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Alt+V") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+Shift+V") << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier);
    }

    void accessKeysClickInEitherCase()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        window->Bonus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window->Bonus);
        const int before = recomputes();
        QTest::keyClick(window->Bonus, Qt::Key_V, modifiers);
        QTRY_COMPARE(recomputes(), before + 1);
        QCOMPARE(QApplication::focusWidget(), window->Bonus);
    }

    void copyingTheVideoTextCopiesItUnchanged()
    {
        QVERIFY(empty(window->ComboBox3));
        QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QVERIFY(platform->errors.isEmpty());
    }

    void copyingKilobitsOfAnEmptyVideoReportsTheFailure()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QVERIFY(empty(window->ComboBox3));
        QTest::mouseClick(window->SpeedButton5, Qt::LeftButton);
        QCOMPARE(platform->errors, QStringList{"'' is not a valid floating point value."});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void clipboardThatCannotBeOpenedKeepsItsContents()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        platform->clipboardFails = true;
        QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(window->SpeedButton5, Qt::LeftButton);
        QCOMPARE(platform->errors, (QStringList{"Cannot open clipboard.", "Cannot open clipboard."}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void fitFromTheDefaultsFillsTheDisc()
    {
        QVERIFY(focus(window->Bonus));
        QTest::keyClick(window->Bonus, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(window->ComboBox3->text(), QStringLiteral("6700012"));
        QCOMPARE(window->Edit5->text(), QStringLiteral("4460"));
        QCOMPARE(window->Label2->text(), QStringLiteral("100%"));
        QCOMPARE(VideoBackground(*window), QGuiApplication::palette().color(QPalette::Base));
        QCOMPARE(window->SpeedButton2->tag, 0);
        QCOMPARE(QApplication::focusWidget(), window->Bonus);
    }

    void fitAbove9000000TurnsTheVideoBoxRed()
    {
        QVERIFY(focus(window->ComboBox1));
        QTest::keyClicks(window->ComboBox1, QStringLiteral("4")); // completes to 45
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("45"));
        QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("13629934"));
        QCOMPARE(VideoBackground(*window), kRed);
        // and the user sees it: the box's text area, right of the digits, is painted red
        const QImage painted = window->ComboBox3->grab().toImage();
        QCOMPARE(painted.pixelColor(70, painted.height() / 2), kRed);
    }

    void impossibleFitLeavesZeroOnTheButtonFace()
    {
        QVERIFY(focus(window->Bonus));
        QTest::keyClicks(window->Bonus, QStringLiteral("5000"));
        QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("0"));
        QCOMPARE(window->Edit5->text(), QStringLiteral("?"));
        QCOMPARE(VideoBackground(*window), QGuiApplication::palette().color(QPalette::Button));
        QVERIFY(platform->warnings.isEmpty());
    }

    void keysInAParameterBoxClearTheVideoTooltips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");

        QTest::newRow("Backspace in menu 1 length") << "ComboBox6" << int(Qt::Key_Backspace);
        QTest::newRow("7 in menu 1 audio, no entry") << "ComboBox8" << int(Qt::Key_7);
        QTest::newRow("a discarded letter") << "ComboBox2" << int(Qt::Key_Q);
    }

    void keysInAParameterBoxClearTheVideoTooltips()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QVERIFY(focus(field(name)));
        const int before = recomputes();
        QTest::keyClick(field(name), Qt::Key(key));
        QCOMPARE(recomputes(), before);
        QCOMPARE(window->ComboBox3->toolTip(), QString());
        QCOMPARE(window->ComboBox7->toolTip(), QString());
        QCOMPARE(window->ComboBox9->toolTip(), QString());
    }

    void discCountRecomputesOnEveryChange()
    {
        QVERIFY(focus(window->PocetDVD));
        int before = recomputes();
        QTest::keyClick(window->PocetDVD, Qt::Key_Down); // at 1: nothing
        QCOMPARE(recomputes(), before);
        QTest::keyClick(window->PocetDVD, Qt::Key_Up);
        QCOMPARE(window->PocetDVD->text(), QStringLiteral("2"));
        QCOMPARE(recomputes(), before + 1);
        QCOMPARE(window->Label2->text(), QStringLiteral("44%"));
        window->PocetDVD->setText(QStringLiteral("9"));
        before = recomputes();
        QTest::keyClick(window->PocetDVD, Qt::Key_Up); // at 9: nothing
        QCOMPARE(recomputes(), before);

        QVERIFY(focus(window->PocetDVD));
        platform->warnings.clear();
        QTest::keyClick(window->PocetDVD, Qt::Key_0); // capacity 0: the input warning
        QCOMPARE(recomputes(), before + 1);
        QCOMPARE(platform->warnings, QStringList{"Vkladaj len celé císla !!!"});
        QTest::keyClick(window->PocetDVD, Qt::Key_Tab); // leaving sets 1 and recomputes again
        QCOMPARE(window->PocetDVD->text(), QStringLiteral("1"));
        QCOMPARE(recomputes(), before + 2);
        QCOMPARE(window->Label2->text(), QStringLiteral("89%"));
    }

    void leavingTheBonusBoxRecomputes()
    {
        QVERIFY(focus(window->Bonus));
        QTest::keyClicks(window->Bonus, QStringLiteral("450"));
        const int before = recomputes();
        QTest::mouseClick(window->ComboBox2->lineEdit(), Qt::LeftButton);
        QCOMPARE(recomputes(), before + 1);
        QCOMPARE(window->Edit5->text(), QStringLiteral("4460"));
    }

    void mediaBoxRecomputesOnEveryEdit()
    {
        QVERIFY(focus(window->ComboBox12));
        const int before = recomputes();
        QTest::keyClick(window->ComboBox12, Qt::Key_8); // completes to 8120: entry chosen
        QCOMPARE(window->Label2->text(), QStringLiteral("49%"));
        QTest::keyClick(window->ComboBox12, Qt::Key_Backspace); // deletes the selected rest: text changed
        QCOMPARE(window->ComboBox12->text(), QStringLiteral("8"));
        QCOMPARE(recomputes(), before + 2);
        QCOMPARE(window->Label2->text(), QStringLiteral("50125%"));
    }

    void anEmptiedVideoBoxNoLongerLocksTheKeyboard()
    {
        QVERIFY(empty(window->ComboBox3));
        QVERIFY(platform->errors.isEmpty());
        QCOMPARE(VideoBackground(*window), kRed);

        QVERIFY(focus(window->ComboBox1));
        QTest::keyClicks(window->ComboBox1, QStringLiteral("4"));
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("45")); // the key reached the box
        QVERIFY(platform->errors.isEmpty());
        QCOMPARE(platform->warnings, QStringList{"Vkladaj len celé císla !!!"}); // from the recompute

        QVERIFY(focus(window->ComboBox3));
        QTest::keyClicks(window->ComboBox3, QStringLiteral("5"));
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("5000000"));
        QCOMPARE(VideoBackground(*window), QGuiApplication::palette().color(QPalette::Base));
        QCOMPARE(window->Edit5->text(), QStringLiteral("1683")); // 45 min at 5 Mbit/s
    }

    void aContextMenuOverTheBonusBoxIsNotLeavingIt()
    {
        QVERIFY(focus(window->Bonus));
        const int before = recomputes();
        bool menuShown = false;
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menuShown = true;
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        closer.start();
        RightClick(window->Bonus); // the field's own menu (cut, copy, paste ...)
        QTRY_VERIFY(menuShown);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(recomputes(), before);
        QCOMPARE(window->focusWidget(), window->Bonus);
    }

    // Scrolling past the window changes nothing; over the box being edited the wheel steps like Up and Down.
    void wheelStepsOnlyTheFocusedBox_data()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("the wheel turns on the X server: test_wiring_under_openbox runs this");
        }
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("under");
        QTest::addColumn<int>("notches"); // negative: towards the user, like Down
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cycles");

        QTest::newRow("audio box without the focus") << "ComboBox1"
                                                     << "ComboBox2" << -1 << "224" << 0;
        QTest::newRow("disc count without the focus") << "ComboBox1"
                                                      << "PocetDVD" << 1 << "1" << 0;
        QTest::newRow("media box without the focus") << "ComboBox1"
                                                     << "ComboBox12" << -1 << "4460" << 0;
        QTest::newRow("focused audio box, down") << "ComboBox2"
                                                 << "ComboBox2" << -1 << "256" << 1;
        // the second notch arrives while the first one's recompute runs
        QTest::newRow("focused audio box, two up") << "ComboBox2"
                                                   << "ComboBox2" << 2 << "160" << 2;
        QTest::newRow("focused disc count, up") << "PocetDVD"
                                                << "PocetDVD" << 1 << "2" << 1;
        QTest::newRow("focused disc count, two up") << "PocetDVD"
                                                    << "PocetDVD" << 2 << "3" << 2;
    }

    void wheelStepsOnlyTheFocusedBox()
    {
        QFETCH(QString, focused);
        QFETCH(QString, under);
        QFETCH(int, notches);
        QFETCH(QString, text);
        QFETCH(int, cycles);
        QVERIFY(focus(field(focused)));
        const int before = recomputes();
        QWidget* target = field(under);
        if (auto* box = qobject_cast<QComboBox*>(target)) {
            target = box->lineEdit(); // what lies under the pointer
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) {
            target = spin->findChild<QLineEdit*>();
        }
        // The window where it stays: openbox frames a new window, and soon after showing the window centres
        // itself again with its frame; a wheel aimed before such a move turns over whatever lies under the
        // pointer. So the wheel waits for that time to pass, and for the X server to have the window where
        // Qt last put it.
        QTest::qWait(int(std::max<qint64>(0, kPlacedWithinMs + 200 - shownFor.elapsed())));
        const QString windowId = QString::number(target->window()->winId());
        std::optional<X11Frame> placed;
        QVERIFY2(Within(10000,
                        [&] {
                            placed = FrameOnX11(windowId);
                            return placed && placed->window.topLeft() == target->window()->geometry().topLeft();
                        }),
                 qPrintable(QStringLiteral("the window is at %1 by Qt, at %2 on the X server")
                                .arg(RectText(target->window()->geometry()),
                                     placed ? RectText(placed->window) : QStringLiteral("(not known)"))));
        // the wheel turned over the box on the X server, which may move the focus
        int turned = 0;
        EventCounter counter(target, QEvent::Wheel, turned);
        const WheelsSeen wheels;
        // aimed within the window: the window manager may still be moving a new window into place, and
        // where the window lies on the screen is known only to the X server until the move is reported
        const QPoint inside = target->mapTo(target->window(), target->rect().center());
        QCOMPARE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                          QString::number(inside.x()), QString::number(inside.y()), QStringLiteral("click"),
                          QStringLiteral("--repeat"), QString::number(std::abs(notches)), QStringLiteral("--delay"),
                          QStringLiteral("50"), notches > 0 ? QStringLiteral("4") : QStringLiteral("5")}),
                 0);
        QVERIFY2(Within(5000, [&] { return turned >= std::abs(notches); }),
                 qPrintable(QStringLiteral("%1 of %2 notches reached the box; the wheel reached: %3")
                                .arg(turned)
                                .arg(std::abs(notches))
                                .arg(wheels.receivers())));
        QCOMPARE(turned, std::abs(notches));
        QCOMPARE(TextOf(field(under)), text);
        QCOMPARE(QApplication::focusWidget(), field(focused));
        QCOMPARE(recomputes() - before, cycles);
    }

    void keysQueuedDuringARecomputeRunInsideIt()
    {
        QVERIFY(focus(window->ComboBox1));
        // two keys waiting in the queue when the compute button is clicked
        QCoreApplication::postEvent(window->ComboBox1, new QKeyEvent(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4"));
        QCoreApplication::postEvent(window->ComboBox1, new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5"));
        window->SpeedButton1->click();
        QCOMPARE(window->ComboBox1->text(), QStringLiteral("45"));
        QCOMPARE(window->Edit5->text(), QStringLiteral("2005"));
        QCOMPARE(window->Label2->text(), QStringLiteral("44%"));
        QCOMPARE(window->Gauge1->percent(), 44);
    }
};

MORVELLAN_GUI_TEST_MAIN(TestWiring)
#include "test_wiring.moc"

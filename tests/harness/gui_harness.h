// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window tests share: a Platform that records instead of showing dialogs or sleeping, a
// watchdog that fails a test left hanging on a modal dialog, the window fixture with the one way the
// tests look up a control, give it the focus and type into it, and a main() that runs the tests inside
// the tool's own application object, in the offscreen platform and the C locale.

#include "arithmetic/failure.h"
#include "platform/application.h"
#include "platform/platform.h"
#include "window/form/calc_f.h"
#include "window/frame/top_level_window.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace morvellan::testing {

class RecordingPlatform : public Platform {
public:
    QStringList warnings;
    QStringList messages;
    QStringList errors;
    QStringList confirmations;
    QList<DialogAnswer> answers; // answers of the coming confirmations; Yes when none is left
    QList<QUrl> opened;
    QList<QUrl> fetched;
    QList<std::pair<qint64, int>> fetchLimits; // the byte cap and the time limit in ms of each fetch
    QList<int> pauses;
    bool clipboardFails = false;
    std::function<FetchResult(const QUrl&)> fetcher; // the real fetch when empty

    // With real dialogs on, a warning is also shown as the real modal box on the screen, and Enter
    // closes it as soon as it is the active window: what the window's focus and activation see then
    // is what a user's would.
    bool realDialogs = false;
    std::function<void()> whileWarningShows; // with real dialogs: runs while each warning is on the screen
    // With real dialogs: answers each warning instead of Enter, as soon as it is on the screen, active or not.
    std::function<void(QWidget* box)> answerWarning;
    // With real confirmations on, a confirmation is the real modal box, answered as the user answers it;
    // answers then goes unused.
    bool realConfirmations = false;

    void showWarning(const QString& text) override
    {
        warnings << text;
        if (!realDialogs) {
            return;
        }
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || !box->isVisible() || !(answerWarning || box->isActiveWindow())) {
                return;
            }
            closer.stop();
            if (whileWarningShows) {
                whileWarningShows();
            }
            if (answerWarning) {
                answerWarning(box);
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start();
        Platform::showWarning(text);
    }
    DialogAnswer askConfirmation(const QString& text) override
    {
        confirmations << text;
        if (realConfirmations) {
            return Platform::askConfirmation(text);
        }
        return answers.isEmpty() ? DialogAnswer::Yes : answers.takeFirst();
    }
    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override { errors << ErrorReportText(text); }
    void pause(int milliseconds) override { pauses << milliseconds; }
    void setClipboardText(const QString& text) override
    {
        if (clipboardFails) {
            throw Failure("Cannot open clipboard");
        }
        Platform::setClipboardText(text);
    }
    void openInBrowser(const QUrl& url) override { opened << url; }
    FetchResult fetch(const QUrl& url, qint64 maxBytes, int timeoutMs) override
    {
        fetched << url;
        fetchLimits << std::pair(maxBytes, timeoutMs);
        return fetcher ? fetcher(url) : Platform::fetch(url, maxBytes, timeoutMs);
    }

    int dialogs() const { return int(warnings.size() + messages.size() + errors.size() + confirmations.size()); }
};

// Fails the running test and closes a modal dialog that stays open longer than a test would need: 5 s,
// or MORVELLAN_MODAL_WATCHDOG_MS where a test finds the dialog on screenshots of a busy desktop.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog()
    {
        const int limitMs = qEnvironmentVariableIsSet("MORVELLAN_MODAL_WATCHDOG_MS")
                                ? qEnvironmentVariableIntValue("MORVELLAN_MODAL_WATCHDOG_MS")
                                : 5000;
        timer_.setInterval(250);
        connect(&timer_, &QTimer::timeout, this, [this, limitMs] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != seen_) {
                seen_ = modal;
                since_.start();
            } else if (modal != nullptr && since_.elapsed() > limitMs) {
                QTest::qFail(qPrintable(QStringLiteral("unexpected modal dialog: ") + modal->windowTitle()), __FILE__,
                             __LINE__);
                modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
};

// How a test opens the window; by default the form alone, on a recording platform, on the desktop's
// palette as it is, waited for until it is the active window.
struct WindowOptions {
    // the palette the desktop hands over at start, as a desktop theme does
    std::optional<QPalette> palette = std::nullopt;
    // the platform the window talks to; the fixture's own when not given, made when there is none
    std::unique_ptr<RecordingPlatform> platform = nullptr;
    // the program's top-level window as a desktop shows it (the form, or the form in the tool's own
    // title strip where the desktop draws none), not the form alone
    bool asTheProgramShowsIt = false;
    // what to wait for once it is shown: the active window (where nothing activates windows, shown on
    // the screen), shown on the screen, or nothing
    enum class Wait { Active, Exposed, Nothing } wait = Wait::Active;
    // whether the window asks to be made active, where the desktop would not make a new window active
    // by itself (the offscreen platform's second window); by default it is left to the desktop
    bool askToBeActive = false;
    int timeoutMs = 5000;
};

// A fixture that opens the real window on a recording platform.
class WindowTest : public QObject {
protected:
    std::unique_ptr<RecordingPlatform> platform;
    std::unique_ptr<QWidget> shown; // the top-level window: the form, or the frame around it
    QElapsedTimer shownFor; // since the window was shown
    TCalculator* window = nullptr; // the form, which the top-level window is or holds

    // Opens the window: whether it showed as asked. A caller checks it with QVERIFY.
    [[nodiscard]] bool openWindow(WindowOptions options = {})
    {
        if (options.palette) {
            QApplication::setPalette(*options.palette);
        }
        if (options.platform) {
            platform = std::move(options.platform);
        } else if (!platform) {
            platform = std::make_unique<RecordingPlatform>();
        }
        static_cast<Application*>(qApp)->setPlatform(platform.get());
        if (options.asTheProgramShowsIt) {
            TopLevelWindow top = MakeTopLevelWindow(*platform);
            window = top.form;
            shown = std::move(top.window);
        } else {
            auto form = std::make_unique<TCalculator>(*platform);
            window = form.get();
            shown = std::move(form);
        }
        countRecomputes();
        shown->show();
        shownFor.start();
        using Wait = WindowOptions::Wait;
        const bool managed = !qEnvironmentVariableIsSet("MORVELLAN_NO_WINDOW_MANAGER");
        if (options.wait == Wait::Active && managed) {
            if (options.askToBeActive) {
                shown->activateWindow();
            }
            return QTest::qWaitForWindowActive(shown.get(), options.timeoutMs);
        }
        if (options.wait != Wait::Nothing) {
            return QTest::qWaitForWindowExposed(shown.get(), options.timeoutMs);
        }
        return true;
    }

    void closeWindow()
    {
        window = nullptr;
        shown.reset();
        static_cast<Application*>(qApp)->setPlatform(nullptr);
        platform.reset();
    }

    // Counts the recomputes of the window, as it reports them, from here on: after the one it makes at start.
    void countRecomputes()
    {
        recomputesSinceOpened = 0;
        QObject::connect(window, &TCalculator::recomputeStarted, window, [this] { ++recomputesSinceOpened; });
    }
    int recomputes() const { return recomputesSinceOpened; }

    // The window's control of that object name, or nullptr when it has none: the caller checks it
    // (QVERIFY2(found != nullptr, name), or focus() below), so that a missing control fails the one test
    // that looks for it and the others still run.
    QWidget* control(const QString& name) const { return window->findChild<QWidget*>(name); }

    // Gives a control the focus as Tab does, which selects a box's whole text: whether it arrived. False
    // for nullptr, a control that was not found. Each helper of the tests says whether it did its part,
    // and the caller checks that with QVERIFY, so that a test stops at the first thing that failed.
    [[nodiscard]] static bool focus(QWidget* target)
    {
        if (target == nullptr) {
            return false;
        }
        target->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([target] { return QApplication::focusWidget() == target; });
    }

    // Gives a box the focus as Tab does and types the keys into it: whether the focus arrived.
    [[nodiscard]] static bool type(QWidget* box, const QString& keys)
    {
        if (!focus(box)) {
            return false;
        }
        QTest::keyClicks(box, keys);
        return true;
    }

private:
    int recomputesSinceOpened = 0;
};

// The fields in Tab order, from the one after the film length round to the film length again.
inline const QStringList kTabOrderFromTheFilmLength{"ComboBox3", "ComboBox2", "ComboBox4",  "ComboBox5",  "ComboBox6",
                                                    "ComboBox7", "ComboBox8", "ComboBox11", "ComboBox9",  "ComboBox10",
                                                    "Bonus",     "Edit5",     "PocetDVD",   "ComboBox12", "ComboBox1"};

// The text a control shows, whatever kind of control it is.
inline QString TextOf(QWidget* control)
{
    if (auto* box = qobject_cast<CompletingComboBox*>(control)) {
        return box->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* spin = qobject_cast<DiscCountSpinBox*>(control)) {
        return spin->text();
    }
    if (auto* panel = dynamic_cast<Panel*>(control)) {
        return panel->caption();
    }
    return QStringLiteral("(no text)");
}

// A rectangle as the failure messages give it: x,y wxh.
inline QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The title a window manager shows for a window: on X11 its _NET_WM_NAME as xprop reads it from the
// X server, elsewhere the title the window holds.
inline QString ShownTitle(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return window->windowTitle();
    }
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME")});
    xprop.waitForFinished(5000);
    // _NET_WM_NAME(UTF8_STRING) = "Warning"
    const QString answer = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = answer.indexOf(QLatin1Char('"'));
    const qsizetype last = answer.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? answer.mid(first + 1, last - first - 1) : answer;
}

inline void PrepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale::c());
}

} // namespace morvellan::testing

#define MORVELLAN_GUI_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        morvellan::testing::PrepareEnvironment();                                                                      \
        morvellan::Application app(argc, argv);                                                                        \
        morvellan::testing::ModalWatchdog watchdog;                                                                    \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

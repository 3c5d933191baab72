// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace morvellan {

class Platform;

// The application object. It is the one place where a failure that escaped a handler is caught:
// the handler ends, the event goes no further, the error report is shown and the tool goes on.
// The title of the application: the name on the task bar and the caption of plain message boxes.
inline QString ApplicationTitle()
{
    return QStringLiteral("Morvellan");
}

class Application : public QApplication {
    Q_OBJECT

public:
    // The command line is not read, Qt's own options (-reverse, -geometry, -style ...) included:
    // Qt is handed the program's name alone.
    Application(int& argc, char** argv);

    void setPlatform(Platform* platform) { platform_ = platform; }
    Platform* platform() const { return platform_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the top-level error report for a failure caught elsewhere.
    static void ReportFailure(const std::exception& failure);

private:
    Platform* platform_ = nullptr;
};

// The program's end, once its event loop is over and its window destroyed: the event loop's status.
// Under Wayland the program ends right here, before Qt's platform disconnects from the compositor. Qt's
// two Wayland event threads can deadlock as they are stopped: one quits with a read the window thread
// had prepared for it, and the other then waits for that read forever. On a busy machine a closed
// program thus lived on, with no window, until killed. Nothing is left to save or hand over at that
// point; the compositor frees what the program held when its connection closes.
int EndOfProgram(int status);

// Runs one handler; a failure that escapes it goes to the top-level error report. False when it failed.
template <typename Handler> bool RunGuarded(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        Application::ReportFailure(failure);
        return false;
    }
}

} // namespace morvellan

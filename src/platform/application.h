#pragma once

#include <QApplication>

namespace morvellan {

class Platform;

// The application object. It is the one place where a failure that escaped a handler is caught:
// the handler ends, the event goes no further, the error report is shown and the tool goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    void setPlatform(Platform* platform) { platform_ = platform; }
    Platform* platform() const { return platform_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the top-level error report for a failure caught elsewhere.
    static void ReportFailure(const std::exception& failure);

private:
    Platform* platform_ = nullptr;
};

// Runs one handler; a failure that escapes it goes to the top-level error report. False when it failed.
template <typename Handler>
bool RunGuarded(Handler&& handler)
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

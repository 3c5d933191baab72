#include "application.h"

#include "platform.h"

namespace morvellan {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("morvellan"));
    setApplicationDisplayName(QStringLiteral("Morvellan"));
    setApplicationVersion(QStringLiteral("2.4"));
    setDesktopFileName(QStringLiteral("io.github.morvellan.Morvellan"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ReportFailure(failure);
        return true; // the event, a key for example, is dropped
    }
}

void Application::ReportFailure(const std::exception& failure)
{
    static Platform fallback;
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    Platform* platform = app != nullptr && app->platform() != nullptr ? app->platform() : &fallback;
    platform->showError(QString::fromUtf8(failure.what()));
}

} // namespace morvellan

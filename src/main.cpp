// Morvellan: how much a video disc project takes and whether it fits on the chosen discs.

#include "platform/application.h"
#include "platform/platform.h"
#include "window/calc_f.h"

#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

// For the start-up measurement (bench/record): quit as soon as the window's first frame is painted.
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // once this paint is done: say when, for the measuring script, which knows when it started us
            QTimer::singleShot(0, qApp, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::fprintf(stderr, "first paint at %lld\n",
                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                QCoreApplication::quit();
            });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    morvellan::Application app(argc, argv);
    morvellan::Platform platform;
    app.setPlatform(&platform);

    morvellan::TCalculator Calculator(platform);
    QuitAfterFirstPaint quitter;
    if (qEnvironmentVariableIsSet("MORVELLAN_QUIT_AFTER_FIRST_PAINT")) {
        Calculator.installEventFilter(&quitter);
    }
    Calculator.show();
    return app.exec();
}

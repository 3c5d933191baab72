// The yardstick for start-up: the smallest Qt Widgets window, a label in a fixed-size window.
// With MORVELLAN_QUIT_AFTER_FIRST_PAINT set it quits once its first frame is painted, like the tool.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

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
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Morvellan"));
    window.setFixedSize(481, 354);
    QuitAfterFirstPaint quitter;
    if (qEnvironmentVariableIsSet("MORVELLAN_QUIT_AFTER_FIRST_PAINT")) {
        window.installEventFilter(&quitter);
    }
    window.show();
    return app.exec();
}

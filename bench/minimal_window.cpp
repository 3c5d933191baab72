// The yardstick for start-up: the smallest Qt Widgets window, a label in a fixed-size window.
// With MORVELLAN_QUIT_AFTER_FIRST_PAINT set it quits once its first frame is painted, like the tool.

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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

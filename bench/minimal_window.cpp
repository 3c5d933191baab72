// The yardstick for start-up: the smallest Qt Widgets window, a label in a fixed-size window.

#include "platform/first_paint_probe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Morvellan"));
    window.setFixedSize(481, 354);
    morvellan::FirstPaintProbe probe(window);
    window.show();
    return app.exec();
}

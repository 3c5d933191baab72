// Morvellan: how much a video disc project takes and whether it fits on the chosen discs.

#include "platform/application.h"
#include "platform/platform.h"
#include "window/calc_f.h"

int main(int argc, char** argv)
{
    morvellan::Application app(argc, argv);
    morvellan::Platform platform;
    app.setPlatform(&platform);

    morvellan::TCalculator Calculator(platform);
    Calculator.show();
    return app.exec();
}

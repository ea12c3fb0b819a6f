#include "program.h"

#include "frmmain.h"

#include <QApplication>

int runProgram(const ChipProfile& profile, int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain window(profile);
    window.load();
    return app.exec();
}

#include "frmmain.h"
#include "rfm12bprofile.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain window(rfm12bProfile());
    window.load();
    return app.exec();
}

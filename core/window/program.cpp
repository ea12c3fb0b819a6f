#include "program.h"

#include "frmmain.h"
#include "frmsplash.h"
#include "settingslocation.h"
#include "terminal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <iostream>
#include <string>
#include <vector>

int runProgram(const ChipProfile& profile, int argc, char* argv[])
{
    // The command-line mode needs no display: only the settings file, the
    // same one that the window reads.
    if (argc > 1 && Terminal::isTerminalOption(argv[1])) {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        QCoreApplication app(argc, argv);
        return Terminal::run(profile, arguments, std::cin, std::cout, std::cerr, programSettingsPlace(profile.title));
    }
    QApplication app(argc, argv);
    const QString appId = QStringLiteral(RFM_APP_ID_PREFIX ".") + QString::fromStdString(profile.title);
    QGuiApplication::setDesktopFileName(appId);
    // The splash is the first thing the user sees: it is painted before the
    // main window is built, which its 4000 ms then hide.
    auto splash = std::make_unique<frmSplash>(profile);
    splash->show();
    QCoreApplication::processEvents();
    // Window managers that draw the window's own icon (title bar, task bar
    // on X11) get the one of the menu entry, from the icon theme it was
    // installed into; a program that is not installed finds none and keeps
    // the default. The frameless splash needs none, so the theme is looked
    // up after it shows.
    QApplication::setWindowIcon(QIcon::fromTheme(appId));
    frmMain window(profile);
    window.load(std::move(splash));
    return app.exec();
}

#include "program.h"

#include "frmmain.h"
#include "frmpair.h"
#include "frmsplash.h"
#include "profilecheck.h"
#include "qtoptions.h"
#include "settingslocation.h"
#include "terminal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

int runProgram(const ChipProfile& profile, int argc, char* argv[], const PairCheck::Partners* partners)
{
    // Every build refuses a chip profile whose declarations do not hold
    // together, before it shows a single word (the check takes a few
    // milliseconds).
    if (const std::vector<std::string> problems = validate(profile); !problems.empty()) {
        for (const std::string& problem : problems)
            std::cerr << profile.title << ": " << problem << '\n';
        return 70;
    }
    // "--settings FILE" serves both modes, wherever it stands: it is taken
    // out before the first argument chooses the mode and the rest goes on to
    // the terminal mode or to Qt.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const Outcome<std::optional<SettingsPlace>> taken = Terminal::takeSettingsOption(arguments);
    if (!taken)
        return Terminal::badArguments(profile, taken.failure().message, std::cerr);
    const std::optional<SettingsPlace> named = taken.value();
    std::vector<char*> kept = {argv[0]};
    for (std::string& argument : arguments)
        kept.push_back(argument.data());
    kept.push_back(nullptr);
    int count = static_cast<int>(kept.size()) - 1;
    // Needs the application, for the folder of the executable.
    const auto settings = [&] { return named ? *named : programSettingsPlace(profile.title); };

    // The command-line mode needs no display: only the settings file, the
    // same one that the window reads.
    if (!arguments.empty() && Terminal::isTerminalOption(arguments.front())) {
        QCoreApplication app(count, kept.data());
        return Terminal::run(profile, arguments, std::cin, std::cout, std::cerr, settings(), ::isatty(0) == 1, partners);
    }
    // An option that neither mode knows ends the program before Qt sees it
    // (without a display Qt would abort; with one, ignore it silently).
    if (const std::string error = windowArgumentError(arguments); !error.empty())
        return Terminal::badArguments(profile, error, std::cerr);
    QApplication app(count, kept.data());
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
    frmMain window(profile, settings());
    if (partners != nullptr)
        addPairCheck(window, *partners);
    window.load(std::move(splash));
    return app.exec();
}

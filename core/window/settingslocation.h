#pragma once

#include "settingsfolder.h"

#include <string>

// The settings file of the running program, for the window and for the
// command-line mode alike: ~global.cfg in the executable's folder when the
// user may write there and it is not the folder the programs were installed
// into (/usr/bin from the package, the bindir of `cmake --install`). An
// installed program keeps a file of its own in the user's configuration
// folder, ~/.config/rfm-tools/<programName>/~global.cfg, which starts once
// from the file that the four programs shared there before
// (~/.config/rfm-tools/~global.cfg). Any other program that cannot write
// beside itself keeps using that shared file. Needs a QCoreApplication.
SettingsPlace programSettingsPlace(const std::string& programName);

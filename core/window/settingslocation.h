#pragma once

#include <QString>

// The folder of the running program's settings file, for the window and for
// the command-line mode alike: the executable's folder when the user may
// write there and it is not the folder the programs were installed into
// (/usr/bin from the package, the bindir of `cmake --install`), else the
// folder that the four programs share in the user's configuration folder
// (~/.config/rfm-tools). Needs a QCoreApplication.
QString programSettingsFolder();

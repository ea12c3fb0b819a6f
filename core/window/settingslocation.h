#pragma once

#include <QString>

// The folder of the running program's settings file, for the window and for
// the command-line mode alike: the executable's folder when the user may
// write there, else the folder that the four programs share in the user's
// configuration folder (~/.config/rfm-tools). Needs a QCoreApplication.
QString programSettingsFolder();

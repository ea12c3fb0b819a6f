#include "settingslocation.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <vector>

SettingsPlace programSettingsPlace(const std::string& programName)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString shared = config.isEmpty() ? QString() : config + '/' + QString::fromUtf8(SettingsFiles::kSharedFolderName);
    // Where `cmake --install` of this build and the Debian package put the
    // programs: folders of the system, never of one program's settings.
    const std::vector<std::string> installFolders = {RFM_INSTALL_BINDIR, RFM_PACKAGE_BINDIR};
    return SettingsFiles::choosePlace(QCoreApplication::applicationDirPath().toStdString(), installFolders,
        shared.toStdString(), programName);
}

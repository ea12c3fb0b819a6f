#include "settingslocation.h"

#include "settingsfolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

QString programSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString shared = config.isEmpty() ? QString() : config + '/' + QString::fromUtf8(SettingsFiles::kSharedFolderName);
    return QString::fromStdString(
        SettingsFiles::chooseFolder(QCoreApplication::applicationDirPath().toStdString(), shared.toStdString()));
}

#include "settingswatcher.h"

#include <QFileInfo>

SettingsWatcher::SettingsWatcher(const QString& file, QObject* parent)
    : QObject(parent)
    , file_(file)
{
    settle_.setSingleShot(true);
    settle_.setInterval(200);
    connect(&settle_, &QTimer::timeout, this, [this] {
        watchAgain();
        emit changed();
    });
    if (file_.isEmpty())
        return;
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    watchAgain();
}

void SettingsWatcher::watchAgain()
{
    // Through a link, the folder of its target is where a save renames.
    const QFileInfo info(file_);
    const QString target = info.isSymLink() ? info.symLinkTarget() : file_;
    for (const QString& path : {file_, target, QFileInfo(target).absolutePath()})
        if (!watcher_.files().contains(path) && !watcher_.directories().contains(path) && QFileInfo::exists(path))
            watcher_.addPath(path);
}

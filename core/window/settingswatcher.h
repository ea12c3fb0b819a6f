#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches the settings file while the window is open. A save replaces the
// file by renaming a new one over it, which a watch of the file alone loses:
// the folder is watched too, and the file is watched again after each
// change. Changes that come in a burst (a save's temporary file, its rename)
// are told once, a moment after the last.
class SettingsWatcher : public QObject {
    Q_OBJECT
public:
    // An empty path watches nothing.
    SettingsWatcher(const QString& file, QObject* parent);

signals:
    void changed();

private:
    void watchAgain();

    QString file_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

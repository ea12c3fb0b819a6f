#include "themewatcher.h"

#include <QCoreApplication>
#include <QEvent>

ThemeWatcher::ThemeWatcher(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ThemeWatcher::~ThemeWatcher()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ThemeWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        emit themeChanged();
    return false;
}

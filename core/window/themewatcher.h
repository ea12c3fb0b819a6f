#pragma once

#include <QObject>

// Reports a change of the application's palette, which Qt announces to the
// application object rather than to windows whose palette is set.
class ThemeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ThemeWatcher(QObject* parent);
    ~ThemeWatcher() override;

signals:
    void themeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

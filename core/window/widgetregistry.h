#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QCheckBox;

inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The widgets of one window by the names of their controls, and which
// control the events of each watched object concern.
class WidgetRegistry {
public:
    // A widget of the window under its name, watched by `filter`; its events
    // concern the control `control` (by default the one of the same name; a
    // bit box's is its row).
    void add(const QString& name, QWidget* widget, QObject* filter, const QString& control = QString())
    {
        widget->setObjectName(name);
        widgets_.insert(name, widget);
        watch(widget, filter, control.isEmpty() ? name : control);
    }
    // An object that is not a control of its own but carries the events of
    // one (a list's open view).
    void watch(QObject* object, QObject* filter, const QString& control)
    {
        controlNames_.insert(object, control);
        object->installEventFilter(filter);
    }

    QWidget* widget(const QString& name) const { return widgets_.value(name); }
    QWidget* widget(const char* name) const { return widgets_.value(QLatin1String(name)); }
    bool contains(const QString& name) const { return widgets_.contains(name); }
    const QHash<QString, QWidget*>& widgets() const { return widgets_; }
    // The control whose events a watched object carries, or "".
    QString controlOf(const QObject* watched) const { return controlNames_.value(watched); }

    // The sixteen boxes of each row of bit boxes, bit 0 first.
    QHash<QString, std::array<QCheckBox*, 16>> bitBoxes;

private:
    QHash<QString, QWidget*> widgets_;
    QHash<const QObject*, QString> controlNames_;
};

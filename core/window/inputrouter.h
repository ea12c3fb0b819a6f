#pragma once

#include <functional>

#include <QObject>
#include <QSize>
#include <QString>

struct Control;
class Editor;
class QKeyEvent;
class WidgetMirror;
class WidgetRegistry;

// Watches the window's controls and takes the user's keys, wheel turns and
// focus moves to the editor: a key through its control's key filter, the
// leaving of a field as its commit. It also answers the page frame's layout
// requests that would change nothing.
class InputRouter : public QObject {
public:
    // While `closing` is set, a field that loses the focus commits nothing.
    InputRouter(Editor& editor, const WidgetRegistry& widgets, WidgetMirror& mirror, const bool& closing)
        : editor_(editor), widgets_(widgets), mirror_(mirror), closing_(closing)
    {
    }

    // Shows the sheet that holds a control, where the window stands on
    // sheets: Enter's move to Generate may lead off the sheet shown.
    void setReveal(std::function<void(QWidget*)> reveal) { reveal_ = std::move(reveal); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key pressed in `control`'s widget (or its open list).
    bool filterKey(const QString& name, const Control& control, QObject* watched, QKeyEvent* key);
    // Whether the page frame's size and the hints it lays its tab row and
    // page area out from are those of its last layout request.
    bool pageFrameUnchanged();
    // The index of a page of the page frame, or -1 for any other object.
    int pageIndex(const QObject* watched) const;

    Editor& editor_;
    const WidgetRegistry& widgets_;
    WidgetMirror& mirror_;
    const bool& closing_;
    std::function<void(QWidget*)> reveal_;
    struct PageFrameHints {
        QSize size;
        QSize hint;
        QSize minimum;
        QSize tabRow;
        bool operator==(const PageFrameHints&) const = default;
    };
    PageFrameHints pageFrameHints_;
};

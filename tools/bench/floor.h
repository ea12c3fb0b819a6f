#pragma once

#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The floor that a window is measured against: the same widgets of the same
// kinds, texts, items, states, fonts and places, with no logic behind them.
// It is built from a census of the real window, so it follows whatever the
// window shows.
class Floor {
public:
    // Where the floor's widgets come from: Qt's own layouts, copied item for
    // item from the window's, or the window's geometry copied as it stands.
    enum class Placement { Layouts, Copied };

    // Builds, but does not show, the floor of `real`.
    explicit Floor(QWidget* real, Placement placement = Placement::Layouts);

    QWidget* window() const { return window_.get(); }
    // Shows the floor as the window is shown: with the focus frame drawn
    // when the window draws it.
    void show();
    // The floor's widget that stands for the real one, or nullptr.
    QWidget* twin(QWidget* real) const { return twins_.value(real); }

    // What the floor must change to show what the real window shows now,
    // widget by widget and only where they differ: the visible changes of one
    // action. Finding them is not timed; applying them is the floor's cost.
    std::vector<std::function<void()>> changes() const;

private:
    void copyChildren(QWidget* real, QWidget* floor);
    QWidget* copy(QWidget* real, QWidget* parent);
    void copyLayout(QWidget* real, QWidget* floor);
    QLayout* copyLayout(QLayout* real);

    std::unique_ptr<QWidget> window_;
    Placement placement_;
    bool focusFrame_;
    QHash<QWidget*, QWidget*> twins_;
};

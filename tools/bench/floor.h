#pragma once

#include <QHash>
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
    // Builds, but does not show, the floor of `real`.
    explicit Floor(QWidget* real);

    QWidget* window() const { return window_.get(); }
    // The floor's widget that stands for the real one, or nullptr.
    QWidget* twin(QWidget* real) const { return twins_.value(real); }

    // What the floor must change to show what the real window shows now,
    // widget by widget and only where they differ: the visible changes of one
    // action. Finding them is not timed; applying them is the floor's cost.
    std::vector<std::function<void()>> changes() const;

private:
    void copyChildren(QWidget* real, QWidget* floor);
    QWidget* copy(QWidget* real, QWidget* parent);

    std::unique_ptr<QWidget> window_;
    QHash<QWidget*, QWidget*> twins_;
};

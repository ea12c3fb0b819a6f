#pragma once

#include "editor.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

class QWidget;
class QCheckBox;
class WidgetRegistry;

// Keeps the widgets showing what the model's controls hold: every handler
// runs through act(), which first takes over what the user typed, then lets
// the editor act, then writes back what the editor changed.
class WidgetMirror {
public:
    // `closed` runs when an action has closed the editor: Exit, or the
    // question that the window asks when it is closed.
    WidgetMirror(Editor& editor, const WidgetRegistry& widgets, std::function<void()> closed)
        : editor_(editor), widgets_(widgets), closed_(std::move(closed))
    {
    }

    template <typename Action> void act(Action&& action)
    {
        // Writing the widgets is no user action: whatever it sets off is ignored.
        if (mirroring_)
            return;
        pullTypedTexts();
        const bool wasClosed = editor_.closed();
        action();
        mirrorChanged();
        if (!wasClosed && editor_.closed())
            closed_();
    }

    // Set while the model's changes are written into the widgets: the focus
    // moves that this causes (a page hidden under its focused field) are not
    // the user's and commit nothing.
    bool mirroring() const { return mirroring_; }
    // The user has edited a field's text since the model last wrote it.
    void noteEdited(const QString& name) { edited_.insert(name); }
    // The tab widget shows page `index` now, by the user's switch or the model's.
    void pageShown(int index);
    // Every control, once the window is built.
    void mirrorAll();
    // The listing as the listing widget shows it (UTF-8, LF line ends) where `text`
    // is the model's listing itself, as the widget shows it now; otherwise
    // nullptr. A copy of a long listing then neither compares nor converts.
    const QByteArray* shownListing(const std::string& text) const;

private:
    void pullTypedTexts();
    void mirrorChanged();
    void mirror(const Control& control);
    // The widgets of a control, found by its name once and kept by the
    // control: a write then looks up no name.
    struct Bound {
        QString name;
        QWidget* widget = nullptr;
        bool hasBoxes = false;
        std::array<QCheckBox*, 16> boxes{};
    };
    Bound bound(const Control& control);
    void mirrorListing(const Control& control, QWidget* widget);
    // Whether a list may show other items than its control holds: not when
    // the control has not set its items again since the list took them.
    bool itemsMayDiffer(const QWidget* list, const Control& control);

    Editor& editor_;
    const WidgetRegistry& widgets_;
    std::function<void()> closed_;
    bool mirroring_ = false;
    // Fields whose text the user has edited since the model last wrote them.
    QSet<QString> edited_;
    QHash<const Control*, Bound> bound_;
    // The count of item changes of its control that each list last took.
    QHash<const QWidget*, unsigned long> shownItems_;
    // The page the tab widget showed before its current one changed.
    int shownPage_ = 0;
    // How much of the model's listing the listing widget shows, and of which
    // text: the listing only grows until the model replaces it.
    std::size_t listingShown_ = 0;
    unsigned long listingReplacements_ = 0;
    // The model's listing control, once shown, and its text as the widget
    // shows it (UTF-8, LF line ends), grown with it: half the size of the
    // same text in Qt's form, and what a copy hands over as it stands.
    const Control* listing_ = nullptr;
    QByteArray listingBytes_;
};

#pragma once

#include "pagebuilder.h"

#include <QMetaObject>

#include <functional>

class QTabWidget;
class QWidget;

// How the window's parts stand: side by side as designed, or, for a screen
// whose work area cannot hold that, more compactly: the bit boxes of each
// page in two columns of eight, and the listing column on a sheet of its own
// beside the pages and the middle column, so that no control lies beyond
// the screen.
class WindowArrangement {
public:
    // `themed` gives a new control the theme's colours, as the window's own have.
    WindowArrangement(WindowParts parts, std::function<void(QWidget*)> themed)
        : parts_(std::move(parts)), themed_(std::move(themed))
    {
    }

    ~WindowArrangement();
    WindowArrangement(const WindowArrangement&) = delete;
    WindowArrangement& operator=(const WindowArrangement&) = delete;

    void setCompact(bool compact);
    bool compact() const { return compact_; }
    // Shows the sheet that holds `control`, where the window has sheets.
    void reveal(QWidget* control);

private:
    void makeSheets();
    int pageListWidth() const;
    // The sheets show the programme colour, with its text colour, as the
    // window does around them.
    void showFrameColour(QWidget* sheet);
    void arrangeBits(bool twoColumns);

    WindowParts parts_;
    std::function<void(QWidget*)> themed_;
    QTabWidget* sheets_ = nullptr;
    bool compact_ = false;
    int shownSheet_ = 0;
    QMetaObject::Connection sheetShown_;
    int designedMiddleWidth_ = 0;
};

#pragma once

#include "chipprofile.h"

#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QList>

class QLineEdit;
class QWidget;
class WidgetRegistry;

// The colours of one window: the programme colour on the window's own
// background and the text drawn on it; the theme's colours in the controls
// that draw their own; fixed backgrounds with black text where a control has
// a colour of its own.
class WindowTheme {
public:
    enum class Background { PageList, Listing };

    WindowTheme(QWidget& window, Rgb background) : window_(window), background_(background) {}

    // A control that sits on the window's background but draws in the theme's colours.
    void addThemed(QWidget* widget) { themed_ << widget; }
    // A control with a background colour of its own.
    void fixBackground(QWidget* widget, Background background);

    // Sets every colour; again at a theme change, when the controls take the
    // theme's colours again and the fixed ones stay.
    void apply(const WidgetRegistry& widgets);

private:
    QWidget& window_;
    Rgb background_;
    QList<QWidget*> themed_;
    QHash<QWidget*, QColor> fixedBackgrounds_;
};

// A field that takes no input has the background of the page, not of an entry.
void showReadOnly(QLineEdit* field, bool readOnly);

// A group frame on the programme colour: the style's outline, a shade of the
// background, can all but vanish there, so the frame and its title are drawn
// in the colour of the text on that background.
class OutlinedGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override;
};

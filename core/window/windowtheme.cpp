#include "windowtheme.h"

#include "contrast.h"
#include "widgetregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace {

const QColor kPageListBackground(255, 255, 192);
const QColor kListingBackground(192, 255, 255);

QColor colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

void WindowTheme::fixBackground(QWidget* widget, Background background)
{
    fixedBackgrounds_.insert(widget, background == Background::PageList ? kPageListBackground : kListingBackground);
}

void WindowTheme::apply(const WidgetRegistry& widgets)
{
    const QPalette theme = QApplication::palette();
    const QColor background = colour(background_);
    const QColor ink = readableTextOn(background);

    // Only these two roles are set on the window: its labels, the option
    // boxes' captions and the group frame take them; the rest is the theme's.
    QPalette frame;
    frame.setColor(QPalette::Window, background);
    frame.setColor(QPalette::WindowText, ink);
    window_.setPalette(frame);

    for (QWidget* widget : std::as_const(themed_)) {
        QPalette own;
        own.setBrush(QPalette::Window, theme.window());
        // A check box draws its caption on the window's background.
        own.setBrush(QPalette::WindowText, qobject_cast<QCheckBox*>(widget) ? QBrush(ink) : theme.windowText());
        if (fixedBackgrounds_.contains(widget)) {
            // A fixed background takes fixed text: the theme's may be light.
            own.setColor(QPalette::Base, fixedBackgrounds_.value(widget));
            own.setColor(QPalette::Text, Qt::black);
        }
        widget->setPalette(own);
    }
    for (QWidget* widget : widgets.widgets()) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->isReadOnly())
            showReadOnly(edit, true);
    }
}

void showReadOnly(QLineEdit* field, bool readOnly)
{
    field->setReadOnly(readOnly);
    QPalette own;
    if (readOnly)
        own.setBrush(QPalette::Base, QApplication::palette().window());
    field->setPalette(own);
}

void OutlinedGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QColor ink = palette().color(QPalette::WindowText);
    option.textColor = ink;
    QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // The title stands above the frame, not inside its corner.
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    if (!title().isEmpty())
        frame.setTop(std::max(frame.top(), label.bottom() + 2));
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

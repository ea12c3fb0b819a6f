#pragma once

#include "shortcuts.h"

#include <functional>

class QWidget;
class WidgetRegistry;

// Puts the keys of the shortcut table on the window: each works from any of
// its controls and hands its action to `act`. A button that does the same
// names its key in its tooltip.
void bindShortcuts(QWidget* window, const WidgetRegistry& widgets, const std::function<void(Shortcut)>& act);

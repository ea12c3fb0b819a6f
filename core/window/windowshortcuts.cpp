#include "windowshortcuts.h"

#include "widgetregistry.h"

#include <QKeySequence>
#include <QShortcut>

void bindShortcuts(QWidget* window, const WidgetRegistry& widgets, const std::function<void(Shortcut)>& act)
{
    for (const ShortcutKeys& entry : shortcutTable()) {
        for (const std::string& key : entry.keys) {
            auto* shortcut = new QShortcut(QKeySequence(qs(key), QKeySequence::PortableText), window);
            shortcut->setContext(Qt::WindowShortcut);
            const Shortcut action = entry.action;
            QObject::connect(shortcut, &QShortcut::activated, window, [act, action] { act(action); });
        }
        if (QWidget* button = entry.button.empty() ? nullptr : widgets.widget(qs(entry.button))) {
            const QString what = qs(entry.help);
            button->setToolTip(what.left(1).toUpper() + what.mid(1) + QStringLiteral(" (")
                + QKeySequence(qs(entry.keys.front()), QKeySequence::PortableText).toString(QKeySequence::NativeText)
                + QStringLiteral(")"));
        }
    }
}

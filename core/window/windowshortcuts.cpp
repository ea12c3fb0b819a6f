#include "windowshortcuts.h"

#include "widgetregistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QShortcut>

namespace {

// Text fields take some Ctrl keys for their own editing before a shortcut
// sees them (on X11 Ctrl+E moves to the end of the line, Ctrl+D deletes a
// character). The window's keys win over those: in the shortcut-override
// stage a key of the table is refused to whatever control of the window has
// the focus, so that the shortcut acts.
class ShortcutKeeper : public QObject {
public:
    ShortcutKeeper(QWidget* window, QList<QKeySequence> keys) : QObject(window), window_(window), keys_(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_ || !keys_.contains(pressed(static_cast<QKeyEvent*>(event))))
            return false;
        event->ignore();
        return true;
    }

private:
    // The key as a shortcut names it: Shift+Tab arrives as Backtab.
    static QKeySequence pressed(const QKeyEvent* key)
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : key->key();
        return QKeySequence(QKeyCombination(modifiers, Qt::Key(code)));
    }

    QWidget* window_;
    QList<QKeySequence> keys_;
};

} // namespace

void bindShortcuts(QWidget* window, const WidgetRegistry& widgets, const std::function<void(Shortcut)>& act)
{
    QList<QKeySequence> keys;
    for (const ShortcutKeys& entry : shortcutTable()) {
        for (const std::string& key : entry.keys) {
            keys << QKeySequence(qs(key), QKeySequence::PortableText);
            auto* shortcut = new QShortcut(keys.back(), window);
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
    // The keeper goes with the window, and with it its place among the
    // application's filters.
    qApp->installEventFilter(new ShortcutKeeper(window, keys));
}

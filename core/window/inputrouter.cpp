#include "inputrouter.h"

#include "editor.h"
#include "fieldedit.h"
#include "widgetmirror.h"
#include "widgetregistry.h"
#include "windowcontrols.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool isUserFocusMove(Qt::FocusReason reason)
{
    // A message box taking the activation, or a popup, is not the user moving on.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::OtherFocusReason;
}

// The keys that open a closed list: Alt+Down (or Up), F4 and the space bar.
// In a list whose typed keys are swallowed, only these reach it.
bool opensList(const QKeyEvent* key)
{
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        return modifiers == Qt::AltModifier;
    case Qt::Key_F4:
    case Qt::Key_Space:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

// Up, Down, Page Up, Page Down, Home and End: they step through a list,
// closed or open, and type nothing.
bool movesInList(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The keys that move through an open list and choose from it or close it; a
// typed letter, which would search it, stays swallowed.
bool choosesInOpenList(const QKeyEvent* key)
{
    if (movesInList(key))
        return true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

bool InputRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Most events (paint, hover, timers) concern no control: pass them on
    // before looking the control up.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        break;
    case QEvent::LayoutRequest:
        // Any change of a caption on a page lays the page out again, and that
        // asks the page frame to lay out its tab row and page area as well,
        // which repaints the whole page. Where nothing that frame is laid out
        // from has changed, the request is answered here.
        if (watched == widgets_.widget(Controls::SSTab1) && pageFrameUnchanged())
            return true;
        return QObject::eventFilter(watched, event);
    default:
        return QObject::eventFilter(watched, event);
    }
    const QString name = widgets_.controlOf(watched);
    const Control* control = name.isEmpty() ? nullptr : editor_.controls().find(name.toStdString());
    switch (event->type()) {
    case QEvent::KeyPress:
        if (control != nullptr)
            return filterKey(name, *control, watched, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Wheel:
        // The band and capacitor lists change only by a choice in their open
        // list or by the program.
        return control != nullptr && control->filter == KeyFilter::SwallowAll;
    case QEvent::FocusIn:
        if (watched->isWidgetType() && widgets_.contains(watched->objectName()))
            editor_.focusEntered(watched->objectName().toStdString());
        else if (const int page = pageIndex(watched); page >= 0)
            editor_.pageFocusEntered(page);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (control != nullptr && control->kind == ControlKind::Field && !closing_ && !mirror_.mirroring()
            && isUserFocusMove(reason))
            mirror_.act([this, &name] { editor_.fieldLeft(name.toStdString()); });
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

int InputRouter::pageIndex(const QObject* watched) const
{
    const auto* tabs = static_cast<QTabWidget*>(widgets_.widget(Controls::SSTab1));
    if (tabs == nullptr || !watched->isWidgetType())
        return -1;
    return tabs->indexOf(static_cast<const QWidget*>(watched));
}

bool InputRouter::pageFrameUnchanged()
{
    auto* tabs = static_cast<QTabWidget*>(widgets_.widget(Controls::SSTab1));
    const PageFrameHints now{tabs->size(), tabs->sizeHint(), tabs->minimumSizeHint(), tabs->tabBar()->sizeHint()};
    const bool unchanged = tabs->isVisible() && now == pageFrameHints_;
    pageFrameHints_ = now;
    return unchanged;
}

bool InputRouter::filterKey(const QString& name, const Control& control, QObject* watched, QKeyEvent* key)
{
    if (control.kind == ControlKind::ComboBox) {
        if (control.filter == KeyFilter::SwallowAll) {
            // A closed list takes the keys that open it and, as every list
            // does, the plain navigation keys, which choose the next item.
            const bool closed = watched == widgets_.widget(name);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            const bool passes = closed ? opensList(key) || (plain && movesInList(key)) : choosesInOpenList(key);
            return !passes && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        }
        // A typed character chooses by the model's search, one key at a
        // time, so that it does not depend on how fast the keys come; the
        // arrows, Space and the rest stay the list's own.
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!plain || text.size() != 1 || text.at(0).unicode() <= ' ' || text.at(0).unicode() >= 0x7F)
            return false;
        const int code = text.at(0).unicode();
        mirror_.act([this, code] { editor_.typeKey(code); });
        return true;
    }
    if (control.kind != ControlKind::Field)
        return false;

    int code = 0;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = kKeyEnter;
        break;
    case Qt::Key_Escape:
        code = kKeyEscape;
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default: {
        // The editing shortcuts are commands, not typed characters: a paste
        // goes through the field's paste rule, the others are the field's own.
        if (key->matches(QKeySequence::Paste)) {
            static_cast<FieldEdit*>(watched)->pasteText(QGuiApplication::clipboard()->text());
            return true;
        }
        for (const auto command : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                 QKeySequence::Redo}) {
            if (key->matches(command))
                return false;
        }
        const bool restricted = control.filter != KeyFilter::None && control.filter != KeyFilter::CommentPrefix;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return restricted;
        if (key->text().isEmpty())
            return false;
        const char16_t unit = key->text().at(0).unicode();
        code = unit <= 255 ? unit : 256;
    }
    }

    const KeyDecision decision = applyKeyFilter(control.filter, code);
    switch (decision.action) {
    case KeyAction::Commit:
        mirror_.act([this, &control] { editor_.enterPressed(control.name); });
        return true;
    case KeyAction::MoveToDefault:
        if (reveal_)
            reveal_(widgets_.widget(Controls::cmdGenerateOutput));
        widgets_.widget(Controls::cmdGenerateOutput)->setFocus(Qt::OtherFocusReason);
        return true;
    case KeyAction::Discard:
        return true;
    case KeyAction::Insert:
        break;
    }
    // The field's limit binds what the user types, not what the program wrote.
    if (decision.code != kKeyBackspace && !static_cast<FieldEdit*>(watched)->hasRoomFor(key->text()))
        return true;
    if (decision.code == code)
        return false;
    // The filter changed the character (a -> A, ',' -> '.'): type the new one.
    QKeyEvent replacement(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(decision.code)));
    QCoreApplication::sendEvent(watched, &replacement);
    return true;
}

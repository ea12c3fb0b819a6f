#include "widgetmirror.h"

#include "scopedflag.h"
#include "textencoding.h"
#include "widgetregistry.h"
#include "windowcontrols.h"
#include "windowtheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <string_view>

namespace {

Qt::CheckState checkState(int state)
{
    return state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

QStringList toStringList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const auto& item : items)
        list << qs(item);
    return list;
}

} // namespace

const QByteArray* WidgetMirror::shownListing(const std::string& text) const
{
    // The model's listing only grows until it is replaced: of one
    // replacement, the text of the length shown is the text shown.
    const bool shown = listing_ != nullptr && &text == &listing_->text && listing_->replacements == listingReplacements_
        && text.size() == listingShown_;
    return shown ? &listingBytes_ : nullptr;
}

void WidgetMirror::pullTypedTexts()
{
    // Every edit counts, also one that ends with the text it started from:
    // the recognizer runs on leaving its field only after an edit.
    for (const QString& name : std::as_const(edited_))
        editor_.controls().takeUserText(name.toStdString(), static_cast<QLineEdit*>(widgets_.widget(name))->text().toStdString());
    edited_.clear();
}

void WidgetMirror::pageShown(int index)
{
    // A page remembers the control that last had the focus on it, and Qt
    // gives that control the focus when the page comes back while the focus
    // is on the page it replaces. The model's rule is the page's first Tab
    // stop, whichever control had the focus before: the page that was left
    // forgets its control.
    if (index == shownPage_)
        return;
    const auto* tabs = static_cast<QTabWidget*>(widgets_.widget(Controls::SSTab1));
    if (QWidget* left = tabs->widget(shownPage_)) {
        if (QWidget* last = left->focusWidget(); last != nullptr && !last->hasFocus())
            last->clearFocus();
    }
    shownPage_ = index;
}

bool WidgetMirror::itemsMayDiffer(const QWidget* list, const Control& control)
{
    const auto taken = shownItems_.constFind(list);
    if (taken != shownItems_.cend() && *taken == control.itemChanges)
        return false;
    shownItems_.insert(list, control.itemChanges);
    return true;
}

void WidgetMirror::mirrorAll()
{
    const ControlModel& controls = editor_.controls();
    for (const std::string& name : controls.order())
        mirror(controls.at(name));
    editor_.controls().takeChanged();
}

void WidgetMirror::mirrorChanged()
{
    const ScopedFlag mirroring(mirroring_);
    for (const std::string& name : editor_.controls().takeChanged())
        mirror(editor_.controls().at(name));
}

WidgetMirror::Bound WidgetMirror::bound(const Control& control)
{
    // A control keeps its place in the model for the model's life.
    if (const auto it = bound_.constFind(&control); it != bound_.cend())
        return *it;
    Bound made;
    made.name = qs(control.name);
    made.widget = widgets_.widget(made.name);
    if (const auto row = widgets_.bitBoxes.constFind(made.name); row != widgets_.bitBoxes.cend()) {
        made.hasBoxes = true;
        made.boxes = *row;
    }
    // A control without a widget yet is looked up again on its next write.
    if (made.widget != nullptr || made.hasBoxes)
        bound_.insert(&control, made);
    return made;
}

void WidgetMirror::mirror(const Control& control)
{
    const Bound widgets = bound(control);
    const QString& name = widgets.name;
    QWidget* widget = widgets.widget;
    if (control.kind == ControlKind::BitBoxes) {
        if (!widgets.hasBoxes)
            return;
        for (int bit = 0; bit < 16; ++bit) {
            QCheckBox* box = widgets.boxes[static_cast<std::size_t>(bit)];
            const Qt::CheckState state = checkState(control.bitStates[static_cast<std::size_t>(bit)]);
            if (box->checkState() == state)
                continue; // a box repaints on every write, even of its own state
            const QSignalBlocker blocker(box);
            box->setCheckState(state);
        }
        return;
    }
    if (widget == nullptr)
        return;
    const QSignalBlocker blocker(widget);
    switch (control.kind) {
    case ControlKind::Field: {
        auto* edit = static_cast<QLineEdit*>(widget);
        if (const QString text = qs(control.text); edit->text() != text)
            edit->setText(text);
        edited_.remove(name);
        if (edit->isReadOnly() != control.readOnly) {
            showReadOnly(edit, control.readOnly);
            edit->setToolTip(control.readOnly ? qs(control.readOnlyHint) : QString());
        }
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget);
        if (itemsMayDiffer(combo, control)) {
            const QStringList items = toStringList(control.items);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
        }
        if (combo->currentIndex() != control.selected)
            combo->setCurrentIndex(control.selected);
        break;
    }
    case ControlKind::CheckBox:
        if (auto* box = static_cast<QCheckBox*>(widget); box->checkState() != checkState(control.state))
            box->setCheckState(checkState(control.state));
        break;
    case ControlKind::Label:
        static_cast<QLabel*>(widget)->setText(qs(control.text));
        break;
    case ControlKind::Button:
        static_cast<QPushButton*>(widget)->setText(qs(control.text));
        break;
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget);
        if (itemsMayDiffer(list, control)) {
            const QStringList items = toStringList(control.items);
            if (list->count() != items.size()) {
                list->clear();
                list->addItems(items);
                // Tall enough to show every entry whole.
                list->setMinimumHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth());
            } else {
                for (int i = 0; i < items.size(); ++i)
                    if (list->item(i)->text() != items[i])
                        list->item(i)->setText(items[i]);
            }
        }
        list->setCurrentRow(control.selected);
        break;
    }
    case ControlKind::Tabs: {
        auto* tabs = static_cast<QTabWidget*>(widget);
        // The tab bar lays itself out again on every caption written.
        for (int i = 0; i < tabs->count() && i < static_cast<int>(control.items.size()); ++i)
            if (const QString caption = qs(control.items[static_cast<std::size_t>(i)]); tabs->tabText(i) != caption)
                tabs->setTabText(i, caption);
        if (control.selected >= 0 && control.selected != tabs->currentIndex()) {
            tabs->setCurrentIndex(control.selected);
            pageShown(control.selected);
        }
        break;
    }
    case ControlKind::Listing:
        mirrorListing(control, widget);
        break;
    case ControlKind::BitBoxes:
        break;
    }
}

void WidgetMirror::mirrorListing(const Control& control, QWidget* widget)
{
    // A Generate adds an entry: show what is new rather than the whole
    // listing again, unless the model replaced its text (Clear).
    auto* listing = static_cast<QPlainTextEdit*>(widget);
    const bool grew = control.replacements == listingReplacements_ && control.text.size() >= listingShown_;
    const QByteArray addedBytes =
        QByteArray::fromStdString(withLfLineEnds(std::string_view(control.text).substr(grew ? listingShown_ : 0)));
    const QString added = QString::fromUtf8(addedBytes);
    if (grew) {
        listingBytes_ += addedBytes;
        QTextCursor end(listing->document());
        end.movePosition(QTextCursor::End);
        end.insertText(added);
    } else {
        listingBytes_ = addedBytes;
        listing->setPlainText(added);
    }
    listing_ = &control;
    listingShown_ = control.text.size();
    listingReplacements_ = control.replacements;
    listing->moveCursor(QTextCursor::End);
    listing->ensureCursorVisible();
}

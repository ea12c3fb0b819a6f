#include "floor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// A plain container whose children are widgets of their own (not the inner
// parts of a complex widget).
bool isContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) != nullptr || QByteArray(w->metaObject()->className()) == "QWidget"
        || QByteArray(w->metaObject()->className()) == "QFrame";
}

} // namespace

Floor::Floor(QWidget* real, Placement placement)
    : window_(std::make_unique<QWidget>()), placement_(placement),
      focusFrame_(real->testAttribute(Qt::WA_KeyboardFocusChange))
{
    window_->setWindowTitle(real->windowTitle());
    window_->setPalette(real->palette());
    window_->setAutoFillBackground(real->autoFillBackground());
    // The window's content sits in a scroll area, which scrolls only on a
    // screen too small for the window: the floor is the content itself.
    QWidget* content = real;
    if (auto* scroller = real->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        content = scroller->widget();
    window_->setFixedSize(content->size());
    twins_.insert(real, window_.get());
    twins_.insert(content, window_.get());
    copyChildren(content, window_.get());
    copyLayout(content, window_.get());
}

void Floor::show()
{
    window_->show();
    // Showing a window clears the flag, so it is set afterwards.
    window_->setAttribute(Qt::WA_KeyboardFocusChange, focusFrame_);
}

void Floor::copyLayout(QWidget* real, QWidget* floor)
{
    if (placement_ == Placement::Layouts && real->layout() != nullptr)
        floor->setLayout(copyLayout(real->layout()));
}

// The same layout, item for item: plain widgets are measured and placed by
// Qt's own layouts, as any window of plain Qt is.
QLayout* Floor::copyLayout(QLayout* real)
{
    const auto item = [this](QLayoutItem* realItem) -> QLayoutItem* {
        if (QWidget* widget = realItem->widget()) {
            QWidget* twin = twins_.value(widget);
            return twin != nullptr ? new QWidgetItemV2(twin) : nullptr;
        }
        if (QLayout* inner = realItem->layout())
            return copyLayout(inner);
        if (QSpacerItem* spacer = realItem->spacerItem()) {
            const QSizePolicy policy = spacer->sizePolicy();
            return new QSpacerItem(spacer->sizeHint().width(), spacer->sizeHint().height(), policy.horizontalPolicy(),
                policy.verticalPolicy());
        }
        return nullptr;
    };
    QLayout* made = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(real)) {
        auto* floorGrid = new QGridLayout;
        floorGrid->setHorizontalSpacing(grid->horizontalSpacing());
        floorGrid->setVerticalSpacing(grid->verticalSpacing());
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QLayoutItem* realItem = grid->itemAt(i);
            QLayoutItem* copied = item(realItem);
            if (copied == nullptr)
                continue;
            // A nested layout goes in as a layout, so that it belongs to its parent.
            if (QLayout* inner = copied->layout())
                floorGrid->addLayout(inner, row, column, rowSpan, columnSpan, realItem->alignment());
            else
                floorGrid->addItem(copied, row, column, rowSpan, columnSpan, realItem->alignment());
        }
        for (int row = 0; row < grid->rowCount(); ++row)
            floorGrid->setRowStretch(row, grid->rowStretch(row));
        for (int column = 0; column < grid->columnCount(); ++column)
            floorGrid->setColumnStretch(column, grid->columnStretch(column));
        made = floorGrid;
    } else if (auto* box = qobject_cast<QBoxLayout*>(real)) {
        auto* floorBox = new QBoxLayout(box->direction());
        floorBox->setSpacing(box->spacing());
        for (int i = 0; i < box->count(); ++i) {
            QLayoutItem* realItem = box->itemAt(i);
            QLayoutItem* copied = item(realItem);
            if (copied == nullptr)
                continue;
            copied->setAlignment(realItem->alignment());
            if (QLayout* inner = copied->layout())
                floorBox->addLayout(inner, box->stretch(i));
            else
                floorBox->addItem(copied);
            floorBox->setStretch(floorBox->count() - 1, box->stretch(i));
        }
        made = floorBox;
    } else {
        return nullptr;
    }
    made->setContentsMargins(real->contentsMargins());
    made->setSizeConstraint(real->sizeConstraint());
    return made;
}

void Floor::copyChildren(QWidget* real, QWidget* floor)
{
    for (QObject* child : real->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow())
            copy(widget, floor);
    }
}

QWidget* Floor::copy(QWidget* real, QWidget* parent)
{
    QWidget* made = nullptr;
    if (auto* tabs = qobject_cast<QTabWidget*>(real)) {
        auto* floorTabs = new QTabWidget(parent);
        for (int i = 0; i < tabs->count(); ++i) {
            auto* page = new QWidget;
            floorTabs->addTab(page, tabs->tabText(i));
            page->resize(tabs->widget(i)->size());
            twins_.insert(tabs->widget(i), page);
            copyChildren(tabs->widget(i), page);
            copyLayout(tabs->widget(i), page);
        }
        floorTabs->setCurrentIndex(tabs->currentIndex());
        made = floorTabs;
    } else if (auto* box = qobject_cast<QCheckBox*>(real)) {
        auto* floorBox = new QCheckBox(box->text(), parent);
        floorBox->setCheckState(box->checkState());
        made = floorBox;
    } else if (auto* edit = qobject_cast<QLineEdit*>(real)) {
        auto* floorEdit = new QLineEdit(edit->text(), parent);
        floorEdit->setAlignment(edit->alignment());
        floorEdit->setReadOnly(edit->isReadOnly());
        made = floorEdit;
    } else if (auto* combo = qobject_cast<QComboBox*>(real)) {
        auto* floorCombo = new QComboBox(parent);
        floorCombo->addItems(itemsOf(combo));
        floorCombo->setCurrentIndex(combo->currentIndex());
        made = floorCombo;
    } else if (auto* button = qobject_cast<QPushButton*>(real)) {
        made = new QPushButton(button->text(), parent);
    } else if (auto* list = qobject_cast<QListWidget*>(real)) {
        auto* floorList = new QListWidget(parent);
        floorList->addItems(itemsOf(list));
        floorList->setCurrentRow(list->currentRow());
        made = floorList;
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(real)) {
        auto* floorText = new QPlainTextEdit(parent);
        floorText->setReadOnly(text->isReadOnly());
        floorText->document()->setUndoRedoEnabled(text->document()->isUndoRedoEnabled());
        floorText->setLineWrapMode(text->lineWrapMode());
        floorText->setVerticalScrollBarPolicy(text->verticalScrollBarPolicy());
        floorText->setHorizontalScrollBarPolicy(text->horizontalScrollBarPolicy());
        floorText->setPlainText(text->toPlainText());
        made = floorText;
    } else if (auto* label = qobject_cast<QLabel*>(real)) {
        auto* floorLabel = new QLabel(parent);
        if (!label->pixmap().isNull())
            floorLabel->setPixmap(label->pixmap());
        else
            floorLabel->setText(label->text());
        floorLabel->setAlignment(label->alignment());
        made = floorLabel;
    } else if (auto* group = qobject_cast<QGroupBox*>(real)) {
        made = new QGroupBox(group->title(), parent);
    } else if (isContainer(real)) {
        made = new QWidget(parent);
    } else {
        return nullptr;
    }
    made->setFont(real->font());
    made->setSizePolicy(real->sizePolicy());
    made->setMinimumSize(real->minimumSize());
    // The window's layout places a list at the width it measured before the
    // model filled it, wider than its items need; the floor's list gets that
    // width as its least, so that what follows it on the row sits where the
    // window has it.
    if (qobject_cast<QComboBox*>(real) != nullptr)
        made->setMinimumWidth(std::max(real->minimumWidth(), real->width()));
    made->setMaximumSize(real->maximumSize());
    made->setPalette(real->palette());
    made->setAutoFillBackground(real->autoFillBackground());
    made->setGeometry(real->geometry());
    made->setVisible(real->isVisibleTo(real->parentWidget()));
    twins_.insert(real, made);
    if (qobject_cast<QGroupBox*>(real) != nullptr || isContainer(real)) {
        copyChildren(real, made);
        copyLayout(real, made);
    }
    return made;
}

std::vector<std::function<void()>> Floor::changes() const
{
    std::vector<std::function<void()>> steps;
    for (auto it = twins_.cbegin(); it != twins_.cend(); ++it) {
        QWidget* real = it.key();
        QWidget* floor = it.value();
        if (auto* tabs = qobject_cast<QTabWidget*>(real)) {
            auto* floorTabs = static_cast<QTabWidget*>(floor);
            for (int i = 0; i < tabs->count(); ++i)
                if (floorTabs->tabText(i) != tabs->tabText(i))
                    steps.push_back([floorTabs, i, text = tabs->tabText(i)] { floorTabs->setTabText(i, text); });
            if (floorTabs->currentIndex() != tabs->currentIndex())
                steps.push_back([floorTabs, index = tabs->currentIndex()] { floorTabs->setCurrentIndex(index); });
        } else if (auto* box = qobject_cast<QCheckBox*>(real)) {
            auto* floorBox = static_cast<QCheckBox*>(floor);
            if (floorBox->checkState() != box->checkState())
                steps.push_back([floorBox, state = box->checkState()] { floorBox->setCheckState(state); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(real)) {
            auto* floorEdit = static_cast<QLineEdit*>(floor);
            if (floorEdit->text() != edit->text())
                steps.push_back([floorEdit, text = edit->text()] { floorEdit->setText(text); });
            if (floorEdit->isReadOnly() != edit->isReadOnly())
                steps.push_back([floorEdit, readOnly = edit->isReadOnly()] { floorEdit->setReadOnly(readOnly); });
        } else if (auto* combo = qobject_cast<QComboBox*>(real)) {
            auto* floorCombo = static_cast<QComboBox*>(floor);
            if (floorCombo->currentIndex() != combo->currentIndex())
                steps.push_back([floorCombo, index = combo->currentIndex()] { floorCombo->setCurrentIndex(index); });
        } else if (auto* list = qobject_cast<QListWidget*>(real)) {
            auto* floorList = static_cast<QListWidget*>(floor);
            if (floorList->currentRow() != list->currentRow())
                steps.push_back([floorList, row = list->currentRow()] { floorList->setCurrentRow(row); });
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(real)) {
            // The cheapest way to show a longer listing: append what is new
            // (an empty one takes the whole text at once).
            auto* floorText = static_cast<QPlainTextEdit*>(floor);
            const QString shown = floorText->toPlainText();
            const QString wanted = text->toPlainText();
            if (shown == wanted)
                continue;
            if (!shown.isEmpty() && wanted.startsWith(shown)) {
                steps.push_back([floorText, added = wanted.mid(shown.size())] {
                    QTextCursor cursor(floorText->document());
                    cursor.movePosition(QTextCursor::End);
                    cursor.insertText(added);
                    floorText->verticalScrollBar()->setValue(floorText->verticalScrollBar()->maximum());
                });
            } else {
                steps.push_back([floorText, wanted] { floorText->setPlainText(wanted); });
            }
        } else if (auto* label = qobject_cast<QLabel*>(real)) {
            auto* floorLabel = static_cast<QLabel*>(floor);
            if (label->pixmap().isNull() && floorLabel->text() != label->text())
                steps.push_back([floorLabel, text = label->text()] { floorLabel->setText(text); });
        }
    }
    return steps;
}

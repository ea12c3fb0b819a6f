#include "windowarrangement.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QPalette>
#include <QTabWidget>

WindowArrangement::~WindowArrangement()
{
    // The sheets go with the window, after this arrangement.
    QObject::disconnect(sheetShown_);
}

void WindowArrangement::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    arrangeBits(compact);
    QHBoxLayout* columns = parts_.columns;
    for (QWidget* part : {parts_.pages, parts_.middle, parts_.listing})
        columns->removeWidget(part);
    if (compact) {
        if (sheets_ == nullptr)
            makeSheets();
        // The page list stands beside the middle column, which is then no
        // taller than its buttons and the recognizer.
        auto* row = static_cast<QHBoxLayout*>(sheets_->widget(0)->layout());
        row->addWidget(parts_.pages, 1);
        parts_.middle->layout()->removeWidget(parts_.pageList);
        parts_.pageList->setFixedWidth(pageListWidth());
        // The buttons and the recognizer keep no more width than they need.
        designedMiddleWidth_ = parts_.middle->minimumWidth();
        parts_.middle->setFixedWidth(std::min(designedMiddleWidth_, parts_.middle->layout()->minimumSize().width()));
        row->addWidget(parts_.pageList);
        row->addWidget(parts_.middle);
        // What height the column has to spare goes above Exit, which stays
        // at the foot of the pages as it does beside the page list.
        auto* middle = static_cast<QBoxLayout*>(parts_.middle->layout());
        middle->insertStretch(middle->count() - 1, 1);
        // Alt+P and Alt+L turn the sheets; Ctrl+G and Ctrl+Shift+C still
        // generate and copy from either.
        showFrameColour(parts_.listing);
        // On a sheet the listing column keeps the margins of a page.
        parts_.listing->layout()->setContentsMargins(row->contentsMargins());
        sheets_->addTab(parts_.listing, QStringLiteral("&Listing"));
        columns->addWidget(sheets_);
        sheets_->show();
        return;
    }
    // The designed arrangement: the sheets stay, empty and hidden, for the
    // next time the window needs them.
    columns->removeWidget(sheets_);
    sheets_->hide();
    sheets_->removeTab(1);
    QWidget* content = columns->parentWidget();
    for (QWidget* part : {parts_.pages, parts_.middle, parts_.listing})
        part->setParent(content);
    auto* middle = static_cast<QBoxLayout*>(parts_.middle->layout());
    delete middle->takeAt(middle->count() - 2);
    parts_.middle->setFixedWidth(designedMiddleWidth_);
    parts_.pageList->setParent(parts_.middle);
    parts_.pageList->setMinimumWidth(0);
    parts_.pageList->setMaximumWidth(QWIDGETSIZE_MAX);
    middle->insertWidget(0, parts_.pageList, 1);
    parts_.pageList->show();
    parts_.listing->setPalette(QPalette());
    parts_.listing->layout()->setContentsMargins(0, 0, 0, 0);
    parts_.listing->setAutoFillBackground(false);
    columns->addWidget(parts_.pages, 1);
    columns->addWidget(parts_.middle);
    columns->addWidget(parts_.listing, 1);
    for (QWidget* part : {parts_.pages, parts_.middle, parts_.listing})
        part->show();
}

int WindowArrangement::pageListWidth() const
{
    // As wide as its longest entry and a scroll bar, no wider than the
    // middle column it came from.
    auto* list = parts_.pageList->findChild<QListWidget*>();
    if (list == nullptr)
        return parts_.middle->minimumWidth();
    const int entries = list->sizeHintForColumn(0) + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
    return std::min(std::max(entries, parts_.pageList->minimumSizeHint().width()), parts_.middle->maximumWidth());
}

void WindowArrangement::reveal(QWidget* control)
{
    if (!compact_ || control == nullptr)
        return;
    for (int sheet = 0; sheet < sheets_->count(); ++sheet)
        if (sheets_->widget(sheet)->isAncestorOf(control))
            sheets_->setCurrentIndex(sheet);
}

void WindowArrangement::makeSheets()
{
    QWidget* content = parts_.columns->parentWidget();
    sheets_ = new QTabWidget(content);
    sheets_->setObjectName(QStringLiteral("tabSheets"));
    themed_(sheets_);
    auto* work = new QWidget;
    work->setObjectName(QStringLiteral("sheetPages"));
    new QHBoxLayout(work);
    sheets_->addTab(work, QStringLiteral("&Pages"));
    // A sheet shown again gives the focus to its first Tab stop, as a page
    // does, not to the control that last had it there: the sheet left
    // forgets that control.
    sheetShown_ = QObject::connect(sheets_, &QTabWidget::currentChanged, sheets_, [this](int index) {
        if (QWidget* left = sheets_->widget(shownSheet_)) {
            if (QWidget* last = left->focusWidget(); last != nullptr && !last->hasFocus())
                last->clearFocus();
        }
        shownSheet_ = index;
    });
    // The sheets show the programme colour, with its text colour, as the
    // window does around them.
    showFrameColour(work);
}

void WindowArrangement::showFrameColour(QWidget* sheet)
{
    const QWidget* content = parts_.columns->parentWidget();
    QPalette frame;
    frame.setColor(QPalette::Window, content->palette().color(QPalette::Window));
    frame.setColor(QPalette::WindowText, content->palette().color(QPalette::WindowText));
    sheet->setPalette(frame);
    sheet->setAutoFillBackground(true);
}

void WindowArrangement::arrangeBits(bool twoColumns)
{
    for (const WindowParts::BitColumn& column : parts_.bitColumns) {
        for (int bit = 15; bit >= 0; --bit) {
            const int place = 15 - bit;
            const int row = twoColumns ? place % 8 : place;
            const int side = twoColumns ? place / 8 : 0;
            QWidget* caption = column.captions[static_cast<std::size_t>(bit)];
            QWidget* box = column.boxes[static_cast<std::size_t>(bit)];
            column.grid->removeWidget(caption);
            column.grid->removeWidget(box);
            column.grid->addWidget(caption, row, 2 * side);
            column.grid->addWidget(box, row, 2 * side + 1);
        }
        // The page asks for the column's new size now, not at the next
        // layout pass, which comes after the window has taken its size.
        column.grid->parentWidget()->updateGeometry();
    }
}

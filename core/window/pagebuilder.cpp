#include "pagebuilder.h"

#include "editor.h"
#include "fieldedit.h"
#include "measuredwidgets.h"
#include "widgetmirror.h"
#include "widgetregistry.h"
#include "windowcontrols.h"
#include "windowtheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a caption says a control is: " Jump to :" names the list "Jump to".
QString accessibleCaption(const QString& caption)
{
    QString name = caption.trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

// The unit after a field, as it is spoken: "h" marks hexadecimal digits.
QString spokenUnit(const QString& unit)
{
    return unit == QLatin1String("h") ? QStringLiteral("hex") : unit;
}

} // namespace

PageBuilder::PageBuilder(Editor& editor, WidgetRegistry& widgets, WindowTheme& theme, WidgetMirror& mirror, QObject& filter)
    : editor_(editor), widgets_(widgets), theme_(theme), mirror_(mirror), filter_(filter),
      measured_(std::make_shared<MeasuredSizes>())
{
}

PageBuilder::~PageBuilder() = default;

void PageBuilder::add(const QString& name, QWidget* widget, const QString& control)
{
    widgets_.add(name, widget, &filter_, control);
}

WindowParts PageBuilder::build(QWidget* window)
{
    WindowParts parts;
    window_ = window;
    const ChipProfile& profile = editor_.profile();
    const ControlModel& controls = editor_.controls();
    window->setAutoFillBackground(true);

    auto* outer = new QHBoxLayout(window);

    auto* tabs = new QTabWidget(window);
    theme_.addThemed(tabs);
    tabs->setAccessibleName(QStringLiteral("Command pages"));
    add(QLatin1String(Controls::SSTab1), tabs);
    for (int i = 0; i < static_cast<int>(profile.table.size()); ++i)
        tabs->addTab(buildPage(i, parts), QString());
    for (const InfoPage& info : profile.infoPages)
        tabs->addTab(buildInfoPage(info), QString());
    QObject::connect(tabs, &QTabWidget::currentChanged, window_, [&mirror = mirror_, &editor = editor_](int index) {
        mirror.pageShown(index);
        mirror.act([&editor, index] { editor.tabChanged(index); });
    });
    tabs->setMinimumWidth(460);
    // Fourteen captions do not fit in one row: scroll them, but whole.
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideNone);
    // The scroll arrows are for the mouse; Tab goes from the captions to the page.
    for (QToolButton* arrow : tabs->tabBar()->findChildren<QToolButton*>())
        arrow->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(tabs, 1);

    // Middle column: page list, the word buttons, the recognizer, Exit.
    auto* middleColumn = new QWidget(window);
    middleColumn->setFixedWidth(190);
    auto* middle = new QVBoxLayout(middleColumn);
    middle->setContentsMargins(0, 0, 0, 0);
    // The page list with its caption, one part that a small screen moves
    // beside the column.
    auto* pageListPart = new QWidget(middleColumn);
    pageListPart->setObjectName(QStringLiteral("pageListPart"));
    auto* pageListColumn = new QVBoxLayout(pageListPart);
    pageListColumn->setContentsMargins(0, 0, 0, 0);
    auto* jump = new QLabel(QStringLiteral(" Jump to :"), pageListPart);
    pageListColumn->addWidget(jump);
    QWidget* pageList = createControl(controls.at(Controls::lstTabs), pageListPart);
    pageListColumn->addWidget(pageList, 1);
    // The page list takes what the column has to spare.
    middle->addWidget(pageListPart, 1);
    jump->setBuddy(pageList);
    pageList->setAccessibleName(accessibleCaption(jump->text()));
    for (const char* name : {Controls::cmdPORAll, Controls::cmdPORSingle, Controls::cmdCopy, Controls::cmdGenerateOutput})
        middle->addWidget(createControl(controls.at(name), window));
    QFont bold = widgets_.widget(Controls::cmdGenerateOutput)->font();
    bold.setBold(true);
    widgets_.widget(Controls::cmdGenerateOutput)->setFont(bold);

    auto* group = new OutlinedGroupBox(QStringLiteral("AutoSelect"), window);
    group->setObjectName(QStringLiteral("fraAutoSelect"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* byCode = new QLabel(QStringLiteral("Tab by Code:"), group);
    groupLayout->addWidget(byCode);
    auto* codeRow = new QHBoxLayout;
    QWidget* code = createControl(controls.at(Controls::txtAutoSelect), group);
    byCode->setBuddy(code);
    code->setAccessibleName(accessibleCaption(byCode->text()) + QStringLiteral(", ") + spokenUnit(QStringLiteral("h")));
    codeRow->addWidget(code);
    codeRow->addWidget(new Caption(measured_, QStringLiteral("h"), group));
    codeRow->addStretch();
    groupLayout->addLayout(codeRow);
    groupLayout->addWidget(createControl(controls.at(Controls::chkAutoSelectFillIn), group));
    middle->addWidget(group);
    middle->addWidget(createControl(controls.at(Controls::cmdExit), window));
    outer->addWidget(middleColumn);

    // Right part: the listing, its buttons and the output options.
    auto* listingColumn = new QWidget(window);
    listingColumn->setObjectName(QStringLiteral("listingColumn"));
    auto* right = new QVBoxLayout(listingColumn);
    right->setContentsMargins(0, 0, 0, 0);
    QWidget* listing = createControl(controls.at(Controls::txtOutput), window);
    listing->setAccessibleName(QStringLiteral("Output listing"));
    listing->setMinimumWidth(320);
    right->addWidget(listing, 1);
    auto* listingButtons = new QHBoxLayout;
    listingButtons->addWidget(createControl(controls.at(Controls::cmdClearOutput), window));
    listingButtons->addWidget(createControl(controls.at(Controls::cmdCopyOutput), window));
    right->addLayout(listingButtons);
    for (const char* name : {Controls::chkPICASM, Controls::chkIncludeComments, Controls::chkExtendedComments})
        right->addWidget(createControl(controls.at(name), window));
    auto* prefixRow = new QHBoxLayout;
    auto* prefixLabel = new QLabel(QStringLiteral("Comment Prefix :"), window);
    QWidget* prefix = createControl(controls.at(Controls::txtCommentPrefix), window);
    prefixLabel->setBuddy(prefix);
    prefix->setAccessibleName(accessibleCaption(prefixLabel->text()));
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(prefix);
    right->addLayout(prefixRow);
    outer->addWidget(listingColumn, 1);

    // Every control of the window's frame but its labels draws in the theme.
    for (const std::string& name : controls.order()) {
        const Control& control = controls.at(name);
        if (control.page < 0 && control.kind != ControlKind::Label && control.kind != ControlKind::Tabs)
            theme_.addThemed(widgets_.widget(qs(name)));
    }
    parts.columns = outer;
    parts.pages = tabs;
    parts.middle = middleColumn;
    parts.pageList = pageListPart;
    parts.listing = listingColumn;
    return parts;
}

QWidget* PageBuilder::buildPage(int index, WindowParts& parts)
{
    const ChipProfile& profile = editor_.profile();
    const CommandDef& def = profile.table[static_cast<std::size_t>(index)];
    const CommandPage& decl = profile.pages[static_cast<std::size_t>(index)];
    const ControlModel& controls = editor_.controls();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(index));
    auto* grid = new QGridLayout(page);

    auto* boxes = new QWidget(page);
    boxes->setObjectName(qs(def.bitBoxes));
    auto* column = new QGridLayout(boxes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setVerticalSpacing(1);
    const Control& bits = controls.at(def.bitBoxes);
    WindowParts::BitColumn& kept = parts.bitColumns.emplace_back();
    kept.grid = column;
    for (int bit = 15; bit >= 0; --bit) {
        auto* label = new Caption(measured_, QStringLiteral("%1 :").arg(bit), boxes);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new TwoStateCheckBox(measured_, qs(bits.bitCaptions[static_cast<std::size_t>(bit)]), boxes);
        // A fixed bit cannot change: a click reaches it, Tab passes it by.
        if (def.isFixed(bit))
            box->setFocusPolicy(Qt::ClickFocus);
        box->setAccessibleName(def.isFixed(bit) ? QStringLiteral("Bit %1, fixed to %2").arg(bit).arg(def.fixedBit(bit))
                                                : QStringLiteral("Bit %1, %2").arg(bit).arg(box->text()));
        label->setBuddy(box);
        add(QStringLiteral("%1(%2)").arg(qs(def.bitBoxes)).arg(bit), box, qs(def.bitBoxes));
        widgets_.bitBoxes[qs(def.bitBoxes)][static_cast<std::size_t>(bit)] = box;
        const std::string name = def.bitBoxes;
        QObject::connect(box, &QCheckBox::clicked, window_, [&mirror = mirror_, &editor = editor_, name, bit] {
            mirror.act([&editor, &name, bit] { editor.clickBit(name, bit); });
        });
        column->addWidget(label, 15 - bit, 0);
        column->addWidget(box, 15 - bit, 1);
        kept.captions[static_cast<std::size_t>(bit)] = label;
        kept.boxes[static_cast<std::size_t>(bit)] = box;
    }
    grid->addWidget(boxes, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    if (!decl.note.empty()) {
        auto* note = new QVBoxLayout;
        for (const TextLine& line : decl.note) {
            auto* label = new QLabel(qs(line.text), page);
            QFont font = label->font();
            font.setBold(line.bold);
            label->setFont(font);
            note->addWidget(label);
        }
        note->addStretch();
        grid->addLayout(note, 0, 1);
    }

    auto* hexRow = new QHBoxLayout;
    hexRow->addWidget(new Caption(measured_, QStringLiteral("="), page));
    QWidget* hex = createControl(controls.at(def.hexField), page);
    hex->setAccessibleName(QStringLiteral("Command word, hex"));
    hexRow->addWidget(hex);
    if (decl.hexUnit)
        hexRow->addWidget(new Caption(measured_, QStringLiteral("h"), page));
    hexRow->addStretch();
    grid->addLayout(hexRow, 1, 0, 1, 2);

    // Derived rows: their leading captions in one column, so that the
    // controls after them line up.
    auto* rows = new QGridLayout;
    int row = 0;
    for (const RowDecl& rowDecl : decl.rows) {
        auto* line = new QHBoxLayout;
        QLabel* caption = nullptr;
        const std::vector<RowItem>& items = rowDecl.items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const RowItem& item = items[i];
            if (item.name.empty() && i == 0) {
                caption = new Caption(measured_, qs(item.text), page);
                rows->addWidget(caption, row, 0);
            } else if (item.name.empty()) {
                line->addWidget(new Caption(measured_, qs(item.text), page));
            } else {
                QWidget* widget = createControl(controls.at(item.name), page);
                line->addWidget(widget);
                if (caption == nullptr)
                    continue;
                // Named after the row's caption and the unit that follows it.
                QString name = accessibleCaption(caption->text());
                if (i + 1 < items.size() && items[i + 1].name.empty() && items[i + 1].text != "=")
                    name += QStringLiteral(", ") + spokenUnit(qs(items[i + 1].text));
                if (caption->buddy() == nullptr)
                    caption->setBuddy(widget);
                // A label shows a value: its text is what it says, the caption describes it.
                if (item.kind == ControlKind::Label)
                    widget->setAccessibleDescription(name);
                else
                    widget->setAccessibleName(name);
            }
        }
        line->addStretch();
        rows->addLayout(line, row++, 1);
    }
    grid->addLayout(rows, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* PageBuilder::buildInfoPage(const InfoPage& info)
{
    auto* page = new QWidget;
    // A page switch gives the page itself the focus: the router tells the
    // editor which page holds it.
    page->installEventFilter(&filter_);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    for (const TextLine& line : info.lines) {
        auto* label = new QLabel(qs(line.text), page);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(line.bold);
        label->setFont(font);
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}

QWidget* PageBuilder::createControl(const Control& control, QWidget* parent)
{
    const QString name = qs(control.name);
    const std::string key = control.name;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Field: {
        auto* edit = new FieldEdit(control.maxLength, parent);
        // A physical value is shown with up to fifteen digits and a point,
        // more than the user may type; a hex field fits its digits.
        if (control.filter == KeyFilter::Decimal)
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 18 + 14);
        else if (control.maxLength > 0)
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::max(control.maxLength, 2) + 14);
        if (control.filter != KeyFilter::CommentPrefix)
            edit->setAlignment(Qt::AlignCenter);
        // Only what the user typed or pasted goes back into the model.
        QObject::connect(edit, &QLineEdit::textEdited, window_, [&mirror = mirror_, name] { mirror.noteEdited(name); });
        widget = edit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        QObject::connect(combo, &QComboBox::activated, window_, [&mirror = mirror_, &editor = editor_, key](int index) {
            mirror.act([&editor, &key, index] { editor.choose(key, index); });
        });
        if (control.filter == KeyFilter::SwallowAll) {
            widgets_.watch(combo->view(), &filter_, name);
        }
        widget = combo;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new TwoStateCheckBox(measured_, qs(control.text), parent);
        QObject::connect(box, &QCheckBox::clicked, window_, [&mirror = mirror_, &editor = editor_, key] {
            mirror.act([&editor, &key] { editor.clickCheck(key); });
        });
        widget = box;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(qs(control.text), parent);
        // Enter on a focused button presses it, as it does in a dialog.
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, window_, [&mirror = mirror_, &editor = editor_, key] {
            mirror.act([&editor, &key] { editor.clickButton(key); });
        });
        widget = button;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        theme_.fixBackground(list, WindowTheme::Background::PageList);
        QObject::connect(list, &QListWidget::currentRowChanged, window_, [&mirror = mirror_, &editor = editor_](int row) {
            if (row >= 0)
                mirror.act([&editor, row] { editor.listClicked(row); });
        });
        widget = list;
        break;
    }
    case ControlKind::Listing: {
        auto* listing = new QPlainTextEdit(parent);
        listing->setReadOnly(true);
        // Nothing in a read-only listing is undone: its document keeps no
        // record of every entry added.
        listing->document()->setUndoRedoEnabled(false);
        listing->setLineWrapMode(QPlainTextEdit::NoWrap);
        listing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        listing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Fixed-width, so the TAB before ";High Byte" lines up as it will in the source.
        listing->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        theme_.fixBackground(listing, WindowTheme::Background::Listing);
        widget = listing;
        break;
    }
    case ControlKind::Label:
    case ControlKind::BitBoxes:
    case ControlKind::Tabs:
        widget = new Caption(measured_, qs(control.text), parent);
        break;
    }
    add(name, widget);
    return widget;
}


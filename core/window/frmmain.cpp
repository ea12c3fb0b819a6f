#include "frmmain.h"
#include "windowcontrols.h"

#include "contrast.h"
#include "fieldedit.h"
#include "themewatcher.h"
#include "frmsplash.h"
#include "settingslocation.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QApplication>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

namespace {

// A title and a close box, nothing else: the window has one size, so neither
// minimising nor maximising means anything for it.
Qt::WindowFlags mainWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}


const QColor kPageListBackground(255, 255, 192);
const QColor kListingBackground(192, 255, 255);

// A group frame on the programme colour: the style's outline, a shade of the
// background, can all but vanish there, so the frame and its title are drawn
// in the colour of the text on that background.
class OutlinedGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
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
};

// What decides the size of a caption: its text, its font and how it is drawn.
struct SizeKey {
    QString text;
    QFont font;
    std::array<qintptr, 6> drawing{};
    bool operator==(const SizeKey&) const = default;
};

size_t qHash(const SizeKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, qHashRange(key.drawing.begin(), key.drawing.end()));
}

SizeKey sizeKey(const QLabel& label)
{
    return SizeKey{label.text(), label.font(),
        {static_cast<qintptr>(label.alignment()), label.margin(), label.indent(), label.frameWidth(),
            label.buddy() != nullptr, static_cast<qintptr>(label.textFormat()) * 2 + label.wordWrap()}};
}

SizeKey sizeKey(const QCheckBox& box)
{
    return SizeKey{box.text(), box.font(),
        {reinterpret_cast<qintptr>(box.style()), box.iconSize().width(), box.iconSize().height(), box.icon().isNull()}};
}

} // namespace

// The size hints already measured in one window, by what decides them.
struct MeasuredSizes {
    QHash<SizeKey, QSize> hints;
    QHash<SizeKey, QSize> minimums;
};

namespace {

// A widget whose size hints are measured once per window for each text and
// font. Every page repeats the sixteen bit numbers and many bit captions of
// the other pages, and measuring a text is the costliest step of laying the
// window out. The widget keeps its own hints while its text, font and style
// stay.
template <typename Base>
class MeasuredOnce : public Base {
public:
    template <typename... Args>
    explicit MeasuredOnce(std::shared_ptr<MeasuredSizes> sizes, Args&&... args)
        : Base(std::forward<Args>(args)...), sizes_(std::move(sizes))
    {
    }

    QSize sizeHint() const override { return measured(hint_, sizes_->hints, [this] { return Base::sizeHint(); }); }
    QSize minimumSizeHint() const override
    {
        return measured(minimum_, sizes_->minimums, [this] { return Base::minimumSizeHint(); });
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            hint_.known = minimum_.known = false;
        Base::changeEvent(event);
    }

private:
    struct Known {
        QString text;
        QSize size;
        bool known = false;
    };

    template <typename Measure>
    QSize measured(Known& own, QHash<SizeKey, QSize>& shared, Measure measure) const
    {
        if (own.known && own.text == Base::text())
            return own.size;
        const SizeKey key = sizeKey(*this);
        auto found = shared.constFind(key);
        if (found == shared.cend())
            found = shared.insert(key, measure());
        own = Known{Base::text(), *found, true};
        return own.size;
    }

    std::shared_ptr<MeasuredSizes> sizes_;
    mutable Known hint_;
    mutable Known minimum_;
};

using Caption = MeasuredOnce<QLabel>;

// A click only toggles ticked and unticked, also from the greyed state that
// the settings file can set.
class TwoStateCheckBox : public MeasuredOnce<QCheckBox> {
public:
    using MeasuredOnce<QCheckBox>::MeasuredOnce;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked); }
};

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

Qt::CheckState checkState(int state)
{
    return state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

QColor colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QStringList toStringList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const auto& item : items)
        list << qs(item);
    return list;
}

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

bool isUserFocusMove(Qt::FocusReason reason)
{
    // A message box taking the activation, or a popup, is not the user moving on.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::OtherFocusReason;
}

} // namespace

frmMain::frmMain(const ChipProfile& profile, const QString& settingsFolder, QWidget* parent)
    : QWidget(parent, mainWindowFlags())
    , prompter_(this, qs(profile.title))
    , editor_(profile, prompter_, clipboard_,
          (settingsFolder.isEmpty() ? programSettingsFolder() : settingsFolder).toStdString())
    , measured_(std::make_shared<MeasuredSizes>())
{
    setObjectName(QStringLiteral("frmMain"));
    tmrTimer1_ = new QTimer(this);
    tmrTimer1_->setObjectName(QStringLiteral("tmrTimer1"));
    tmrTimer1_->setInterval(0);
    // A coarse timer may tick up to 5% early; the splash stays its full time.
    tmrTimer1_->setTimerType(Qt::PreciseTimer);
    connect(tmrTimer1_, &QTimer::timeout, this, [this] { splashDone_ = true; });
    // The listing as the window last showed it, while the model's text is
    // still that one: the same text, the same number of replacements, the
    // same length (the listing only grows between replacements).
    clipboard_.setConverted([this](const std::string& text) -> const QString* {
        const Control& listing = editor_.controls().at(Controls::txtOutput);
        const bool shown = &text == &listing.text && listing.replacements == listingReplacements_
            && listing.text.size() == listingShown_;
        return shown ? &listingText_ : nullptr;
    });
    buildWindow();
}

frmMain::~frmMain()
{
    // A focused field sends one more focus-out while the window goes away.
    closing_ = true;
    for (QWidget* widget : std::as_const(widgets_))
        widget->removeEventFilter(this);
}

void frmMain::registerWidget(const QString& name, QWidget* widget, const QString& control)
{
    widget->setObjectName(name);
    widgets_.insert(name, widget);
    controlNames_.insert(widget, control.isEmpty() ? name : control);
    widget->installEventFilter(this);
}

void frmMain::buildWindow()
{
    const ChipProfile& profile = editor_.profile();
    const ControlModel& controls = editor_.controls();
    setAutoFillBackground(true);

    auto* outer = new QHBoxLayout(this);

    auto* tabs = new QTabWidget(this);
    themed_ << tabs;
    tabs->setAccessibleName(QStringLiteral("Command pages"));
    registerWidget(QLatin1String(Controls::SSTab1), tabs);
    for (int i = 0; i < static_cast<int>(profile.table.size()); ++i)
        tabs->addTab(buildPage(i), QString());
    for (const InfoPage& info : profile.infoPages)
        tabs->addTab(buildInfoPage(info), QString());
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        pageShown(index);
        act([this, index] { editor_.tabChanged(index); });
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
    auto* middleColumn = new QWidget(this);
    middleColumn->setFixedWidth(190);
    auto* middle = new QVBoxLayout(middleColumn);
    middle->setContentsMargins(0, 0, 0, 0);
    auto* jump = new QLabel(QStringLiteral(" Jump to :"), middleColumn);
    middle->addWidget(jump);
    // The page list takes what the column has to spare.
    QWidget* pageList = createControl(controls.at(Controls::lstTabs), middleColumn);
    middle->addWidget(pageList, 1);
    jump->setBuddy(pageList);
    pageList->setAccessibleName(accessibleCaption(jump->text()));
    for (const char* name : {Controls::cmdPORAll, Controls::cmdPORSingle, Controls::cmdCopy, Controls::cmdGenerateOutput})
        middle->addWidget(createControl(controls.at(name), this));
    QFont bold = widgets_.value(QLatin1String(Controls::cmdGenerateOutput))->font();
    bold.setBold(true);
    widgets_.value(QLatin1String(Controls::cmdGenerateOutput))->setFont(bold);

    auto* group = new OutlinedGroupBox(QStringLiteral("AutoSelect"), this);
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
    middle->addWidget(createControl(controls.at(Controls::cmdExit), this));
    outer->addWidget(middleColumn);

    // Right part: the listing, its buttons and the output options.
    auto* right = new QVBoxLayout;
    QWidget* listing = createControl(controls.at(Controls::txtOutput), this);
    listing->setAccessibleName(QStringLiteral("Output listing"));
    listing->setMinimumWidth(320);
    right->addWidget(listing, 1);
    auto* listingButtons = new QHBoxLayout;
    listingButtons->addWidget(createControl(controls.at(Controls::cmdClearOutput), this));
    listingButtons->addWidget(createControl(controls.at(Controls::cmdCopyOutput), this));
    right->addLayout(listingButtons);
    for (const char* name : {Controls::chkPICASM, Controls::chkIncludeComments, Controls::chkExtendedComments})
        right->addWidget(createControl(controls.at(name), this));
    auto* prefixRow = new QHBoxLayout;
    auto* prefixLabel = new QLabel(QStringLiteral("Comment Prefix :"), this);
    QWidget* prefix = createControl(controls.at(Controls::txtCommentPrefix), this);
    prefixLabel->setBuddy(prefix);
    prefix->setAccessibleName(accessibleCaption(prefixLabel->text()));
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(prefix);
    right->addLayout(prefixRow);
    outer->addLayout(right, 1);

    // Every control of the window's frame but its labels draws in the theme.
    for (const std::string& name : controls.order()) {
        const Control& control = controls.at(name);
        if (control.page < 0 && control.kind != ControlKind::Label && control.kind != ControlKind::Tabs)
            themed_ << widgets_.value(qs(name));
    }
    applyColours();
    // A new theme reaches the application object only: then the controls
    // take its colours again, and the fixed ones stay.
    auto* themeWatcher = new ThemeWatcher(this);
    connect(themeWatcher, &ThemeWatcher::themeChanged, this, &frmMain::applyColours);

    for (const std::string& name : controls.order())
        mirror(controls.at(name));
    editor_.controls().takeChanged();
}

void frmMain::applyColours()
{
    const QPalette theme = QApplication::palette();
    const QColor background = colour(editor_.profile().background);
    const QColor ink = readableTextOn(background);

    // Only these two roles are set on the window: its labels, the option
    // boxes' captions and the group frame take them; the rest is the theme's.
    QPalette frame;
    frame.setColor(QPalette::Window, background);
    frame.setColor(QPalette::WindowText, ink);
    setPalette(frame);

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
    for (QWidget* widget : std::as_const(widgets_)) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->isReadOnly())
            showReadOnly(edit, true);
    }
}

void frmMain::showReadOnly(QWidget* field, bool readOnly)
{
    auto* edit = static_cast<QLineEdit*>(field);
    edit->setReadOnly(readOnly);
    // A field that takes no input has the background of the page, not of an entry.
    QPalette own;
    if (readOnly)
        own.setBrush(QPalette::Base, QApplication::palette().window());
    edit->setPalette(own);
}


QWidget* frmMain::buildPage(int index)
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
        registerWidget(QStringLiteral("%1(%2)").arg(qs(def.bitBoxes)).arg(bit), box, qs(def.bitBoxes));
        bitBoxes_[qs(def.bitBoxes)][static_cast<std::size_t>(bit)] = box;
        const std::string name = def.bitBoxes;
        connect(box, &QCheckBox::clicked, this, [this, name, bit] { act([this, &name, bit] { editor_.clickBit(name, bit); }); });
        column->addWidget(label, 15 - bit, 0);
        column->addWidget(box, 15 - bit, 1);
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

QWidget* frmMain::buildInfoPage(const InfoPage& info)
{
    auto* page = new QWidget;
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

QWidget* frmMain::createControl(const Control& control, QWidget* parent)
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
        connect(edit, &QLineEdit::textEdited, this, [this, name] { edited_.insert(name); });
        widget = edit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        connect(combo, &QComboBox::activated, this, [this, key](int index) { act([this, &key, index] { editor_.choose(key, index); }); });
        if (control.filter == KeyFilter::SwallowAll) {
            controlNames_.insert(combo->view(), name);
            combo->view()->installEventFilter(this);
        }
        widget = combo;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new TwoStateCheckBox(measured_, qs(control.text), parent);
        connect(box, &QCheckBox::clicked, this, [this, key] { act([this, &key] { editor_.clickCheck(key); }); });
        widget = box;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(qs(control.text), parent);
        // Enter on a focused button presses it, as it does in a dialog.
        button->setAutoDefault(true);
        if (key == Controls::cmdExit)
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        else
            connect(button, &QPushButton::clicked, this, [this, key] { act([this, &key] { editor_.clickButton(key); }); });
        widget = button;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        fixedBackgrounds_.insert(list, kPageListBackground);
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                act([this, row] { editor_.listClicked(row); });
        });
        widget = list;
        break;
    }
    case ControlKind::Listing: {
        auto* listing = new QPlainTextEdit(parent);
        listing->setReadOnly(true);
        listing->setLineWrapMode(QPlainTextEdit::NoWrap);
        listing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        listing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Fixed-width, so the TAB before ";High Byte" lines up as it will in the source.
        listing->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        fixedBackgrounds_.insert(listing, kListingBackground);
        widget = listing;
        break;
    }
    case ControlKind::Label:
    case ControlKind::BitBoxes:
    case ControlKind::Tabs:
        widget = new Caption(measured_, qs(control.text), parent);
        break;
    }
    registerWidget(name, widget);
    return widget;
}

template <typename Action> void frmMain::act(Action&& action)
{
    // Writing the widgets is no user action: whatever it sets off is ignored.
    if (mirroring_)
        return;
    pullTypedTexts();
    ++acting_;
    action();
    --acting_;
    mirrorChanged();
}

void frmMain::pullTypedTexts()
{
    // Every edit counts, also one that ends with the text it started from:
    // the recognizer runs on leaving its field only after an edit.
    for (const QString& name : std::as_const(edited_))
        editor_.controls().takeUserText(name.toStdString(), static_cast<QLineEdit*>(widgets_.value(name))->text().toStdString());
    edited_.clear();
}

void frmMain::pageShown(int index)
{
    // A page remembers the control that last had the focus on it, and Qt
    // gives that control the focus when the page comes back while the focus
    // is on the page it replaces. The model's rule is the page's first Tab
    // stop, whichever control had the focus before: the page that was left
    // forgets its control.
    if (index == shownPage_)
        return;
    const auto* tabs = static_cast<QTabWidget*>(widgets_.value(QLatin1String(Controls::SSTab1)));
    if (QWidget* left = tabs->widget(shownPage_)) {
        if (QWidget* last = left->focusWidget(); last != nullptr && !last->hasFocus())
            last->clearFocus();
    }
    shownPage_ = index;
}

bool frmMain::itemsMayDiffer(const QWidget* list, const Control& control)
{
    const auto taken = shownItems_.constFind(list);
    if (taken != shownItems_.cend() && *taken == control.itemChanges)
        return false;
    shownItems_.insert(list, control.itemChanges);
    return true;
}

void frmMain::mirrorChanged()
{
    mirroring_ = true;
    for (const std::string& name : editor_.controls().takeChanged())
        mirror(editor_.controls().at(name));
    mirroring_ = false;
}

void frmMain::mirror(const Control& control)
{
    const QString name = qs(control.name);
    QWidget* widget = widgets_.value(name);
    if (control.kind == ControlKind::BitBoxes) {
        const auto row = bitBoxes_.constFind(name);
        if (row == bitBoxes_.cend())
            return;
        for (int bit = 0; bit < 16; ++bit) {
            QCheckBox* box = (*row)[static_cast<std::size_t>(bit)];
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
        if (edit->text() != qs(control.text))
            edit->setText(qs(control.text));
        edited_.remove(name);
        if (edit->isReadOnly() != control.readOnly)
            showReadOnly(edit, control.readOnly);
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
    case ControlKind::Listing: {
        // A Generate adds an entry: show what is new rather than the whole
        // listing again, unless the model replaced its text (Clear).
        auto* listing = static_cast<QPlainTextEdit*>(widget);
        const bool grew = control.replacements == listingReplacements_ && control.text.size() >= listingShown_;
        QString added = qs(grew ? control.text.substr(listingShown_) : control.text);
        if (grew)
            listingText_ += added;
        else
            listingText_ = added;
        added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (grew) {
            QTextCursor end(listing->document());
            end.movePosition(QTextCursor::End);
            end.insertText(added);
        } else {
            listing->setPlainText(added);
        }
        listingShown_ = control.text.size();
        listingReplacements_ = control.replacements;
        listing->moveCursor(QTextCursor::End);
        listing->ensureCursorVisible();
        break;
    }
    case ControlKind::BitBoxes:
        break;
    }
}

void frmMain::load(bool showSplash, int splashMs)
{
    load(showSplash && !splashDone_ ? std::make_unique<frmSplash>(editor_.profile()) : nullptr, splashMs);
}

void frmMain::load(std::unique_ptr<frmSplash> splash, int splashMs)
{
    hide();
    if (splash && !splashDone_) {
        splash->show();
        tmrTimer1_->setInterval(splashMs);
        tmrTimer1_->start();
        while (!splashDone_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        tmrTimer1_->stop();
        tmrTimer1_->setInterval(0);
        splash->close();
    }
    splash.reset();
    splashDone_ = true;
    setWindowTitle(qs(editor_.profile().windowTitle()));
    // The pages are written before the window first shows: nothing paints in
    // between, and one layout pass at the final size costs least.
    act([this] { editor_.startUp(); });
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Draw the focus frame from the start, not only after the first Tab: the
    // user sees where a key goes before pressing one. Showing a window clears
    // the flag, so it is set afterwards.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The editor commits the focused field, then asks; the focus-out of a
    // field while the window goes away commits nothing more.
    closing_ = true;
    bool closes = true;
    act([this, &closes] { closes = editor_.close(); });
    closing_ = false;
    if (closes)
        event->accept();
    else
        event->ignore();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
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
        if (watched == widgets_.value(QLatin1String(Controls::SSTab1)) && pageFrameUnchanged())
            return true;
        return QWidget::eventFilter(watched, event);
    default:
        return QWidget::eventFilter(watched, event);
    }
    const QString name = controlNames_.value(watched);
    const Control* control = name.isEmpty() ? nullptr : editor_.controls().find(name.toStdString());
    switch (event->type()) {
    case QEvent::KeyPress:
        if (control != nullptr)
            return filterKey(name, watched, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Wheel:
        // The band and capacitor lists change only by a click or by the program.
        return control != nullptr && control->filter == KeyFilter::SwallowAll;
    case QEvent::FocusIn:
        if (watched->isWidgetType() && widgets_.contains(watched->objectName()))
            editor_.focusEntered(watched->objectName().toStdString());
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (control != nullptr && control->kind == ControlKind::Field && !closing_ && !mirroring_
            && isUserFocusMove(reason))
            act([this, &name] { editor_.fieldLeft(name.toStdString()); });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmMain::pageFrameUnchanged()
{
    auto* tabs = static_cast<QTabWidget*>(widgets_.value(QLatin1String(Controls::SSTab1)));
    const PageFrameHints now{tabs->size(), tabs->sizeHint(), tabs->minimumSizeHint(), tabs->tabBar()->sizeHint()};
    const bool unchanged = tabs->isVisible() && now == pageFrameHints_;
    pageFrameHints_ = now;
    return unchanged;
}

bool frmMain::filterKey(const QString& name, QObject* watched, QKeyEvent* key)
{
    const Control& control = editor_.controls().at(name.toStdString());
    if (control.kind == ControlKind::ComboBox) {
        if (control.filter == KeyFilter::SwallowAll)
            return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        // A typed character chooses by the model's search, one key at a
        // time, so that it does not depend on how fast the keys come; the
        // arrows, Space and the rest stay the list's own.
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!plain || text.size() != 1 || text.at(0).unicode() <= ' ' || text.at(0).unicode() >= 0x7F)
            return false;
        const int code = text.at(0).unicode();
        act([this, code] { editor_.typeKey(code); });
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
        act([this, &name] { editor_.enterPressed(name.toStdString()); });
        return true;
    case KeyAction::MoveToDefault:
        widgets_.value(QLatin1String(Controls::cmdGenerateOutput))->setFocus(Qt::OtherFocusReason);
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

#include "frmmain.h"

#include "focusring.h"
#include "frmsplash.h"
#include "listingmenu.h"
#include "pagebuilder.h"
#include "scopedflag.h"
#include "settingslocation.h"
#include "settingswatcher.h"
#include "themewatcher.h"
#include "tooltips.h"
#include "windowcontrols.h"
#include "windowshortcuts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// A title and a close box, nothing else: the window is never larger than its
// content, so neither minimising nor maximising means anything for it.
Qt::WindowFlags mainWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

frmMain::frmMain(const ChipProfile& profile, const QString& settingsFolder, QWidget* parent)
    : frmMain(profile,
          settingsFolder.isEmpty() ? programSettingsPlace(profile.title)
                                   : SettingsFiles::placeIn(settingsFolder.toStdString()),
          parent)
{
}

frmMain::frmMain(const ChipProfile& profile, SettingsPlace settings, QWidget* parent)
    : QWidget(parent, mainWindowFlags())
    , prompter_(this, qs(profile.title))
    , editor_(profile, prompter_, clipboard_, std::move(settings))
    , theme_(*this, profile.background)
    , mirror_(editor_, widgets_, [this] { editorClosed(); })
    , input_(editor_, widgets_, mirror_, closing_)
{
    setObjectName(QStringLiteral("frmMain"));
    setAcceptDrops(true);
    tmrTimer1_ = new QTimer(this);
    tmrTimer1_->setObjectName(QStringLiteral("tmrTimer1"));
    tmrTimer1_->setInterval(0);
    // A coarse timer may tick up to 5% early; the splash stays its full time.
    tmrTimer1_->setTimerType(Qt::PreciseTimer);
    connect(tmrTimer1_, &QTimer::timeout, this, [this] { splashDone_ = true; });
    // A copy of the listing takes the text that the listing widget already holds.
    clipboard_.setShown([this](const std::string& text) { return mirror_.shownListing(text); });

    // The content scrolls in the window only where the screen is too small
    // for it; where it fits, the window is exactly as large as the content.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("scrContent"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(false);
    // The keys go to the controls: the first Tab stop stays the page captions.
    scroller_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroller_);
    content_ = new QWidget;
    arrangement_ = std::make_unique<WindowArrangement>(
        PageBuilder(editor_, widgets_, theme_, mirror_, input_).build(content_), [this](QWidget* widget) {
            theme_.addThemed(widget);
            theme_.apply(widgets_);
        });
    input_.setReveal([this](QWidget* control) { arrangement_->reveal(control); });
    // The content keeps the margins of a window, not those of a child.
    content_->layout()->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this),
        style()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this),
        style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this),
        style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this));
    scroller_->setWidget(content_);
    // A control that takes the focus by a key (Tab, a shortcut, a page
    // turn) comes into view, where it fits in the view at all.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && content_->isAncestorOf(now) && now->width() <= scroller_->viewport()->width()
            && now->height() <= scroller_->viewport()->height())
            bringIntoView(now);
    });
    bindShortcuts(this, widgets_, [this](Shortcut action) { runShortcut(action); });
    addTooltips(profile, widgets_);
    addExportMenu(static_cast<QPlainTextEdit*>(widgets_.widget(Controls::txtOutput)),
        [this](FirmwareExport::Format format) { mirror_.act([this, format] { editor_.copySetup(format); }); });
    new FocusRing(content_);
    theme_.apply(widgets_);
    // A new theme reaches the application object only: then the controls
    // take its colours again, and the fixed ones stay.
    auto* themeWatcher = new ThemeWatcher(this);
    connect(themeWatcher, &ThemeWatcher::themeChanged, this, [this] { theme_.apply(widgets_); });
    mirror_.mirrorAll();
}

frmMain::~frmMain()
{
    // A focused field sends one more focus-out while the window goes away:
    // no field is watched any more by then.
    for (QWidget* widget : widgets_.widgets())
        widget->removeEventFilter(&input_);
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
    mirror_.act([this] { editor_.startUp(); });
    auto* watcher = new SettingsWatcher(qs(editor_.settingsFile()), this);
    connect(watcher, &SettingsWatcher::changed, this, [this] { settingsFileChanged(); });
    natural_ = content_->sizeHint();
    content_->setFixedSize(natural_);
    fitToScreen();
    awaitingFrame_ = true;
    show();
    fitFramed();
    // Draw the focus frame from the start, not only after the first Tab: the
    // user sees where a key goes before pressing one. Showing a window clears
    // the flag, so it is set afterwards.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void frmMain::fitToScreen()
{
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) {
        setFixedSize(content_->size());
        return;
    }
    const QRect work = shown->availableGeometry();
    // The window manager's frame, once the window has one; before that a
    // title bar as high as the style draws one.
    QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    const QSize room = work.size().shrunkBy(frame);
    const auto within = [&room](QSize size) { return size.width() <= room.width() && size.height() <= room.height(); };
    // The compact arrangement gives the page list (which scrolls by itself)
    // no more than the room, and is taken only where all of it fits.
    arrangement_->setCompact(!within(natural_));
    if (arrangement_->compact() && !within(content_->minimumSizeHint()))
        arrangement_->setCompact(false);
    content_->setFixedSize(arrangement_->compact()
            ? content_->sizeHint().boundedTo(room).expandedTo(content_->minimumSizeHint())
            : natural_);
    const QSize whole = content_->size();
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        setFixedSize(whole);
        move(work.center() - rect().center());
        return;
    }
    // The user may make it smaller still, down to a corner of the content,
    // and as large as the content again.
    setMinimumSize(whole.boundedTo(QSize(240, 160)));
    setMaximumSize(whole);
    resize(whole.boundedTo(room));
    // The frame (move() places it, title bar and all) stays on the work area.
    const QRect framed(QPoint(0, 0), size().grownBy(frame));
    const QPoint centred = work.center() - framed.center();
    move(std::max(centred.x(), work.left()), std::max(centred.y(), work.top()));
}

void frmMain::fitFramed()
{
    if (!awaitingFrame_ || windowHandle() == nullptr || windowHandle()->frameMargins().isNull())
        return;
    awaitingFrame_ = false;
    // Where the whole window fits, it stays where it is.
    if (size() != content_->size())
        fitToScreen();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitFramed();
}

void frmMain::bringIntoView(QWidget* control)
{
    if (control == nullptr || !content_->isAncestorOf(control))
        return;
    // A control larger than the view shows its top-left part, where its
    // captions begin.
    const QRect area(control->mapTo(content_, QPoint(0, 0)), control->size().boundedTo(scroller_->viewport()->size()));
    // Its far corner first, then its near one: the near one wins where both
    // do not fit. (The scroll area counts the edge just past a point as in view.)
    scroller_->ensureVisible(area.x() + area.width(), area.y() + area.height(), 0, 0);
    scroller_->ensureVisible(area.x(), area.y(), 0, 0);
}

namespace {

// Local files, or else text: what a drop of firmware source carries.
bool carriesSource(const QMimeData* data)
{
    if (data == nullptr)
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return data->hasText();
}

} // namespace

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesSource(event->mimeData()))
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!carriesSource(dropped))
        return;
    event->acceptProposedAction();
    // Source files are small; one larger than a settings file may be is no
    // source and is not read.
    constexpr qint64 kLargest = 16 << 20;
    std::string source;
    QStringList unread;
    bool files = false;
    for (const QUrl& url : dropped->urls()) {
        if (!url.isLocalFile())
            continue;
        files = true;
        QFile file(url.toLocalFile());
        if (file.size() > kLargest || !file.open(QIODevice::ReadOnly)) {
            unread << QDir::toNativeSeparators(file.fileName());
            continue;
        }
        source += file.readAll().toStdString();
        source += '\n';
    }
    if (!files)
        source = dropped->text().toStdString();
    mirror_.act([this, &source, &unread] {
        for (const QString& name : std::as_const(unread))
            prompter_.notify(name.toStdString() + " could not be read.");
        editor_.loadSource(source);
    });
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (closeAgreed_) {
        event->accept();
        return;
    }
    // The editor commits the focused field, then asks; the focus-out of a
    // field while the window goes away commits nothing more.
    bool closes = true;
    {
        const ScopedFlag closing(closing_);
        mirror_.act([this, &closes] { closes = editor_.close(); });
    }
    if (closes)
        event->accept();
    else
        event->ignore();
}

void frmMain::runShortcut(Shortcut action)
{
    mirror_.act([this, action] { editor_.shortcut(action); });
    if (action == Shortcut::PairCheck && pairCheck_)
        pairCheck_();
    if (action != Shortcut::Recognizer && action != Shortcut::PageValues)
        return;
    // The editor has committed the field that the focus leaves: the focus
    // move itself commits nothing more (a shortcut is no user move on).
    QWidget* target = widgets_.widget(qs(editor_.focus()));
    arrangement_->reveal(target);
    if (target == nullptr || !target->isVisible())
        return;
    target->setFocus(Qt::ShortcutFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(target))
        field->selectAll();
}

void frmMain::settingsFileChanged()
{
    if (closing_ || closeAgreed_)
        return;
    bool changed = false;
    std::vector<std::string> captions;
    mirror_.act([this, &changed, &captions] {
        changed = editor_.outsideChangeIsNew();
        if (changed)
            captions = editor_.changedOutside();
    });
    if (!changed || captions.empty())
        return;
    if (changedNotice_ == nullptr) {
        changedNotice_ = new QMessageBox(this);
        changedNotice_->setObjectName(QStringLiteral("msgSettingsChanged"));
        changedNotice_->setWindowTitle(windowTitle());
        changedNotice_->setIcon(QMessageBox::NoIcon);
        changedNotice_->setWindowModality(Qt::NonModal);
        QPushButton* load = changedNotice_->addButton(QStringLiteral("Load"), QMessageBox::AcceptRole);
        load->setObjectName(QStringLiteral("cmdLoadSettings"));
        QPushButton* keep = changedNotice_->addButton(QStringLiteral("Keep mine"), QMessageBox::RejectRole);
        keep->setObjectName(QStringLiteral("cmdKeepMine"));
        changedNotice_->setEscapeButton(keep);
        changedNotice_->setDefaultButton(keep);
        connect(load, &QPushButton::clicked, this,
            [this] { mirror_.act([this] { editor_.loadOutsideChanges(); }); });
    }
    QStringList names;
    for (const std::string& caption : captions)
        names << qs(caption);
    changedNotice_->setText(QStringLiteral("Another program changed the settings file %1: %2.\n\n"
                                           "Load takes its values for what this window has not changed; "
                                           "Keep mine leaves the window as it is.")
            .arg(QDir::toNativeSeparators(qs(editor_.settingsFile())), names.join(QStringLiteral(", "))));
    changedNotice_->show();
    changedNotice_->raise();
}

void frmMain::editorClosed()
{
    // The question came from closeEvent, which accepts by itself.
    if (closing_)
        return;
    const ScopedFlag agreed(closeAgreed_);
    close();
}

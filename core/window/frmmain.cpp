#include "frmmain.h"

#include "frmsplash.h"
#include "pagebuilder.h"
#include "scopedflag.h"
#include "settingslocation.h"
#include "themewatcher.h"
#include "windowcontrols.h"
#include "windowshortcuts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace {

// A title and a close box, nothing else: the window has one size, so neither
// minimising nor maximising means anything for it.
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
    tmrTimer1_ = new QTimer(this);
    tmrTimer1_->setObjectName(QStringLiteral("tmrTimer1"));
    tmrTimer1_->setInterval(0);
    // A coarse timer may tick up to 5% early; the splash stays its full time.
    tmrTimer1_->setTimerType(Qt::PreciseTimer);
    connect(tmrTimer1_, &QTimer::timeout, this, [this] { splashDone_ = true; });
    // A copy of the listing that the window shows takes the text it already holds.
    clipboard_.setConverted([this](const std::string& text) { return mirror_.shownListing(text); });

    PageBuilder(editor_, widgets_, theme_, mirror_, input_).build(this);
    bindShortcuts(this, widgets_, [this](Shortcut action) { runShortcut(action); });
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
    if (action != Shortcut::Recognizer || editor_.focus() != Controls::txtAutoSelect)
        return;
    // The editor has committed the field that the focus leaves: the focus
    // move itself commits nothing more (a shortcut is no user move on).
    auto* field = static_cast<QLineEdit*>(widgets_.widget(Controls::txtAutoSelect));
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void frmMain::editorClosed()
{
    // The question came from closeEvent, which accepts by itself.
    if (closing_)
        return;
    const ScopedFlag agreed(closeAgreed_);
    close();
}

#pragma once

#include "editor.h"
#include "inputrouter.h"
#include "qtplatform.h"
#include "widgetmirror.h"
#include "widgetregistry.h"
#include "windowarrangement.h"
#include "windowtheme.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMessageBox;
class QScrollArea;
class QTimer;
class frmSplash;

// The main window of every program: the command pages of the chip's profile,
// the page list, the buttons, the recognizer and the listing. It knows no
// chip and no command: it lays out what the profile declares, forwards the
// user's events to the Editor and mirrors the control states back.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The settings file lives in `settingsFolder`; by default the program's
    // own (programSettingsPlace).
    explicit frmMain(const ChipProfile& profile, const QString& settingsFolder = QString(), QWidget* parent = nullptr);
    // The settings file that the program chose, or that the user named.
    frmMain(const ChipProfile& profile, SettingsPlace settings, QWidget* parent = nullptr);
    ~frmMain() override;

    // The load sequence: the splash (first time only), the title, then the
    // editor's start-up. `splashMs` is how long the splash stays.
    void load(bool showSplash = true, int splashMs = 4000);
    // The same with a splash that the program showed before it built this
    // window, so that the splash is the first thing on the screen.
    void load(std::unique_ptr<frmSplash> splash, int splashMs = 4000);

    Editor& editor() { return editor_; }
    QtPrompter& prompter() { return prompter_; }
    bool splashDone() const { return splashDone_; }

    // What the pair check key opens, once the editor has committed the
    // focused field; without it the key only commits.
    void setPairCheck(std::function<void()> open) { pairCheck_ = std::move(open); }

    // The widget of a control, by its name ("chkPLL(7)" for a bit box).
    QWidget* control(const QString& name) const { return widgets_.widget(name); }
    // Scrolls the window's content, where the screen is too small for the
    // whole window, so that the control is in view.
    void bringIntoView(QWidget* control);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Firmware source dropped onto the window, as files or as text, loads
    // its words after a question.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The editor has agreed to close at the user's request (Exit): the
    // window closes without asking again.
    void editorClosed();
    // The window takes its content's whole size where the screen's work area
    // has room for it, framed. Where it has not, the content takes its
    // compact arrangement; where even that does not fit, the window takes
    // what the work area offers, and the content scrolls inside it.
    void fitToScreen();
    // Fits the window again once the window manager has framed it: a frame
    // wider or higher than the one assumed may not fit any more.
    void fitFramed();
    // A keyboard shortcut: the editor acts; the keys that move the focus
    // bring it where the editor put it, a field's text selected as Tab would.
    void runShortcut(Shortcut action);
    // The settings file changed on disk: where another program changed
    // values in it that this window loaded, a notice without a question box
    // offers "Load" (its values, for what this window has not changed) and
    // "Keep mine"; nothing is reloaded without the user.
    void settingsFileChanged();

    QtPrompter prompter_;
    std::function<void()> pairCheck_;
    QtClipboard clipboard_;
    Editor editor_;
    WidgetRegistry widgets_;
    WindowTheme theme_;
    WidgetMirror mirror_;
    InputRouter input_;
    QTimer* tmrTimer1_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QMessageBox* changedNotice_ = nullptr;
    QWidget* content_ = nullptr;
    std::unique_ptr<WindowArrangement> arrangement_;
    // The content's size as designed, before any compact arrangement.
    QSize natural_;
    // Set from the first show until the window's frame is known.
    bool awaitingFrame_ = false;
    bool splashDone_ = false;
    // Set while the window asks the editor whether it may close: the focus
    // moves around the question commit nothing.
    bool closing_ = false;
    // Set while the window closes because the editor has already said yes.
    bool closeAgreed_ = false;
};

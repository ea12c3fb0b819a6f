#pragma once

#include "editor.h"
#include "qtplatform.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QTimer;
class frmSplash;
struct MeasuredSizes;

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

    // The widget of a control, by its name ("chkPLL(7)" for a bit box).
    QWidget* control(const QString& name) const { return widgets_.value(name); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildPage(int index);
    QWidget* buildInfoPage(const InfoPage& info);
    QWidget* createControl(const Control& control, QWidget* parent);
    // A widget of the window under its name; its events concern the control
    // `control` (by default the one of the same name; a bit box's is its row).
    void registerWidget(const QString& name, QWidget* widget, const QString& control = QString());
    // The programme colour on the window's own background and the text drawn
    // on it; the theme's colours in every control; the fixed backgrounds of
    // the page list and the listing with black text. Again at a theme change.
    void applyColours();
    void showReadOnly(QWidget* field, bool readOnly);

    // Around every handler: take over what the user typed, act, mirror back.
    template <typename Action> void act(Action&& action);
    void pullTypedTexts();
    // The tab widget shows page `index` now, by the user's switch or the model's.
    void pageShown(int index);
    void mirrorChanged();
    void mirror(const Control& control);
    // Whether a list may show other items than its control holds: not when
    // the control has not set its items again since the list took them.
    bool itemsMayDiffer(const QWidget* list, const Control& control);
    bool filterKey(const QString& name, QObject* watched, class QKeyEvent* key);
    // Whether the page frame's size and the hints it lays its tab row and
    // page area out from are those of its last layout request.
    bool pageFrameUnchanged();

    QtPrompter prompter_;
    QtClipboard clipboard_;
    Editor editor_;
    QHash<QString, QWidget*> widgets_;
    // The control whose events a watched widget (or a list's open view) carries.
    QHash<const QObject*, QString> controlNames_;
    // The sixteen boxes of each row of bit boxes, bit 0 first.
    QHash<QString, std::array<QCheckBox*, 16>> bitBoxes_;
    // The count of item changes of its control that each list last took.
    QHash<const QWidget*, unsigned long> shownItems_;
    struct PageFrameHints {
        QSize size;
        QSize hint;
        QSize minimum;
        QSize tabRow;
        bool operator==(const PageFrameHints&) const = default;
    };
    PageFrameHints pageFrameHints_;
    // The size hints of captions measured in this window, shared by the
    // captions that use them (they may outlive the window's members).
    std::shared_ptr<MeasuredSizes> measured_;
    // Controls that sit on the window's background but draw in the theme's
    // colours, and those with a background colour of their own.
    QList<QWidget*> themed_;
    QHash<QWidget*, QColor> fixedBackgrounds_;
    // Fields whose text the user has edited since the model last wrote them.
    QSet<QString> edited_;
    QTimer* tmrTimer1_ = nullptr;
    // The page the tab widget showed before its current one changed.
    int shownPage_ = 0;
    bool splashDone_ = false;
    bool closing_ = false;
    int acting_ = 0;
    // Set while the model's changes are written into the widgets: the focus
    // moves that this causes (a page hidden under its focused field) are not
    // the user's and commit nothing.
    bool mirroring_ = false;
    // How much of the model's listing the listing widget shows, and of which
    // text: the listing only grows until the model replaces it.
    std::size_t listingShown_ = 0;
    unsigned long listingReplacements_ = 0;
    // The model's listing as the widget shows it but with the model's CR LF,
    // grown with it: what a Copy puts on the clipboard.
    QString listingText_;
};

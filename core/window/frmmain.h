#pragma once

#include "editor.h"
#include "qtplatform.h"

#include <QHash>
#include <QSet>
#include <QWidget>

class QTimer;

// The main window of every program: the command pages of the chip's profile,
// the page list, the buttons, the recognizer and the listing. It knows no
// chip and no command: it lays out what the profile declares, forwards the
// user's events to the Editor and mirrors the control states back.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The settings file lives in `settingsFolder`; by default the program's
    // own (programSettingsFolder).
    explicit frmMain(const ChipProfile& profile, const QString& settingsFolder = QString(), QWidget* parent = nullptr);
    ~frmMain() override;

    // The load sequence: the splash (first time only), the title, then the
    // editor's start-up. `splashMs` is how long the splash stays.
    void load(bool showSplash = true, int splashMs = 4000);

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
    void registerWidget(const QString& name, QWidget* widget);

    // Around every handler: take over what the user typed, act, mirror back.
    template <typename Action> void act(Action&& action);
    void pullTypedTexts();
    void mirrorChanged();
    void mirror(const Control& control);
    bool filterKey(const QString& name, QObject* watched, class QKeyEvent* key);

    QtPrompter prompter_;
    QtClipboard clipboard_;
    Editor editor_;
    QHash<QString, QWidget*> widgets_;
    // Fields whose text the user has edited since the model last wrote them.
    QSet<QString> edited_;
    QTimer* tmrTimer1_ = nullptr;
    bool splashDone_ = false;
    bool closing_ = false;
    int acting_ = 0;
    // Set while the model's changes are written into the widgets: the focus
    // moves that this causes (a page hidden under its focused field) are not
    // the user's and commit nothing.
    bool mirroring_ = false;
};

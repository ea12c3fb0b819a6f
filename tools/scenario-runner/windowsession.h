#pragma once

#include "session.h"

#include <memory>

struct ChipProfile;
class frmMain;
class QTabWidget;
class QWidget;

// Drives the real main window on Qt's offscreen platform with mouse clicks and
// key events, as near to what a person does as Qt allows. Message boxes are
// real; a hook answers them from the scenario's queue.
class WindowSession : public Session {
public:
    WindowSession(const ChipProfile& profile, std::string folder, Dialogs& dialogs);
    ~WindowSession() override;

    void start() override;
    bool isOpen() const override;
    void tab(int index) override;
    void jump(int index) override;
    void type(const std::string& control, const std::string& text, bool selectAll) override;
    void press(const std::string& text) override;
    void paste(const std::string& control, const std::string& text) override;
    void enter(const std::string& control) override;
    void leave(const std::string& control) override;
    void click(const std::string& control) override;
    void choose(const std::string& control, int index) override;
    void shortcut(const std::string& key) override;
    void sheet(int index) override;
    void close() override;

    std::string value(const std::string& control) override;
    std::string caption(const std::string& control) override;
    bool readOnly(const std::string& control) override;
    int word(int index) override;
    int currentTab() override;
    int selectedPage() override;
    std::string listing() override;
    std::string clipboard() override;
    std::string focused() override;
    int shownSheet() override;

private:
    QWidget* widget(const std::string& name) const;
    // Brings a control where a person can click it: its sheet shown, then
    // scrolled into view.
    void reach(QWidget* target);
    // The window's sheets, where it stands on them, else nullptr.
    QTabWidget* sheets() const;
    void clickOn(QWidget* target);
    void focusByClick(QWidget* target);
    void settle();

    const ChipProfile& profile_;
    std::string folder_;
    Dialogs& dialogs_;
    std::unique_ptr<frmMain> window_;
    bool started_ = false;
    bool closed_ = false;
};

#pragma once

#include "editor.h"
#include "session.h"

#include <memory>

// Drives the editor core without any window.
class ModelSession : public Session {
public:
    ModelSession(const ChipProfile& profile, std::string folder, Dialogs& dialogs);

    void start() override;
    bool isOpen() const override { return started_ && !editor_.closed(); }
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
    std::string focused() override { return editor_.focus(); }
    int shownSheet() override { return editor_.hasSheets() ? editor_.shownSheet() : -1; }
    // Stands the model on the window's sheets, as a small screen has it.
    void useSheets(bool on) { editor_.setSheets(on); }

    // The editor behind the session, for tests that look at every control.
    const Editor& editor() const { return editor_; }

private:
    class ScriptPrompter : public Prompter {
    public:
        explicit ScriptPrompter(Dialogs& dialogs) : dialogs_(dialogs) {}
        // Escape on a plain Yes/No question is No; on one that may be
        // cancelled, it cancels.
        bool ask(const std::string& question) override { return dialogs_.answer(question) == Answer::Yes; }
        Answer askOrCancel(const std::string& question) override { return dialogs_.answer(question); }
        void notify(const std::string& text) override { dialogs_.notify(text); }

    private:
        Dialogs& dialogs_;
    };
    class MemoryClipboard : public Clipboard {
    public:
        void clear() override { text.clear(); }
        void setText(const std::string& t) override { text = t; }
        std::string text;
    };

    const Control& control(const std::string& name) const;
    void focusOn(const std::string& name);
    // A click on the tab of the sheet a control stands on, where it is not shown.
    void showSheetOf(const std::string& name);

    ScriptPrompter prompter_;
    MemoryClipboard clipboard_;
    Editor editor_;
    bool started_ = false;
};

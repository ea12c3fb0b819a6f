#pragma once

#include "platform.h"
#include "shortcuts.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

// A step that cannot be carried out (no such control, a feature missing).
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The questions and notices of a scenario: answers queued by `answer`, texts
// checked by `expect-message` and `expect-question`, and whatever went wrong
// in between. A question's text need not be checked; a message's must.
struct Dialogs {
    using Answer = Prompter::Answer;
    std::deque<Answer> answers;
    std::deque<std::string> messages;
    std::deque<std::string> questions;
    std::vector<std::string> problems;

    // The queued answer: Yes, No, or Escape pressed on the question.
    Answer answer(const std::string& question)
    {
        questions.push_back(question);
        if (answers.empty()) {
            problems.push_back("question without a queued answer: " + question);
            return Answer::No;
        }
        const Answer queued = answers.front();
        answers.pop_front();
        return queued;
    }
    void notify(const std::string& text) { messages.push_back(text); }
};

// One running program, driven as a person would drive it. The model session
// drives the editor core directly; the window session the real window.
class Session {
public:
    virtual ~Session() = default;

    virtual void start() = 0;
    virtual bool isOpen() const = 0;
    virtual void tab(int index) = 0;
    virtual void jump(int index) = 0;
    virtual void type(const std::string& control, const std::string& text, bool selectAll) = 0;
    virtual void press(const std::string& text) = 0;
    virtual void paste(const std::string& control, const std::string& text) = 0;
    virtual void enter(const std::string& control) = 0;
    virtual void leave(const std::string& control) = 0;
    virtual void click(const std::string& control) = 0;
    virtual void choose(const std::string& control, int index) = 0;
    // A key of the window's shortcut table, as written there ("Ctrl+G").
    virtual void shortcut(const std::string& key) = 0;
    // A click on a tab of the sheets that the window stands on where the
    // screen is too small for it (0 "Pages", 1 "Listing"). A step on a
    // control of the sheet not shown first shows its sheet so, as a person
    // would.
    virtual void sheet(int index) = 0;
    virtual void close() = 0;

    virtual std::string value(const std::string& control) = 0;
    virtual std::string caption(const std::string& control) = 0;
    virtual bool readOnly(const std::string& control) = 0;
    virtual int word(int index) = 0;
    virtual int currentTab() = 0;
    virtual int selectedPage() = 0; // the selected entry of the page list
    virtual std::string listing() = 0;
    virtual std::string clipboard() = 0;
    // The control that has the focus ("chkPLL(7)" for a bit box), or "".
    virtual std::string focused() = 0;
    // The sheet shown, or -1 where the window stands whole.
    virtual int shownSheet() = 0;
};

// "chkPLL(7)" names bit 7 of the boxes chkPLL.
inline bool splitBitBox(const std::string& name, std::string& boxes, int& bit)
{
    const auto open = name.find('(');
    if (open == std::string::npos || name.back() != ')')
        return false;
    boxes = name.substr(0, open);
    try {
        bit = std::stoi(name.substr(open + 1, name.size() - open - 2));
    } catch (const std::exception&) {
        return false;
    }
    return bit >= 0 && bit <= 15;
}

// The shortcut of a key text, or a StepError.
inline const ShortcutKeys& shortcutOf(const std::string& key)
{
    const ShortcutKeys* shortcut = findShortcut(key);
    if (shortcut == nullptr)
        throw StepError("no shortcut " + key);
    return *shortcut;
}

// Code points of UTF-8 text, one key each. A byte that starts no UTF-8
// sequence is a key of its own code.
std::vector<int> keyCodes(const std::string& text);

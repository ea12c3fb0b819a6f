#pragma once

#include "platform.h"

#include <deque>
#include <string>
#include <vector>

// Answers questions from a queue (then with `otherwise`) and keeps what was
// asked and shown.
class ScriptedPrompter : public Prompter {
public:
    bool ask(const std::string& question) override
    {
        questions.push_back(question);
        if (answers.empty())
            return otherwise;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    // The question number `cancelAt` (from 0) is dismissed (Escape).
    Answer askOrCancel(const std::string& question) override
    {
        if (static_cast<int>(questions.size()) != cancelAt)
            return ask(question) ? Answer::Yes : Answer::No;
        questions.push_back(question);
        return Answer::Cancel;
    }
    void notify(const std::string& text) override { notices.push_back(text); }

    std::deque<bool> answers;
    int cancelAt = -1;
    bool otherwise = false;
    std::vector<std::string> questions;
    std::vector<std::string> notices;
};

class NoClipboard : public Clipboard {
public:
    void clear() override {}
    void setText(const std::string&) override {}
};

#pragma once

#include <string>

// Questions and notices. The window shows message boxes with the program's
// title and no icon; tests answer from a script and keep a log.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A Yes/No question; true for Yes. Escape, or closing the box, is No.
    virtual bool ask(const std::string& question) = 0;

    // A Yes/No question that the user may also dismiss (Escape, or the box's
    // own close button), which takes back whatever asked it.
    enum class Answer { Yes, No, Cancel };
    virtual Answer askOrCancel(const std::string& question) { return ask(question) ? Answer::Yes : Answer::No; }
    // A notice with an OK button. Two lines are joined by "\r\n".
    virtual void notify(const std::string& text) = 0;
};

// Text handed to other programs through the clipboard ends its lines as the
// platform does: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr bool kClipboardLinesEndInLF = false;
#else
inline constexpr bool kClipboardLinesEndInLF = true;
#endif
// `text`, whose lines end in CR LF (as the listing's and the settings file's
// do), with the platform's line ends.
std::string withPlatformLineEnds(const std::string& text);

// The clipboard operations the programs need.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
    // A text whose lines end in CR LF, handed over with the platform's line
    // ends. A clipboard that already holds the converted text (a window
    // showing the listing) may hand that over instead of converting again.
    virtual void setLines(const std::string& text) { setText(withPlatformLineEnds(text)); }
};

// For a model that runs without a person: every question is answered No,
// notices and the clipboard go nowhere.
class SilentPrompter : public Prompter {
public:
    bool ask(const std::string&) override { return false; }
    void notify(const std::string&) override {}
};

class NullClipboard : public Clipboard {
public:
    void clear() override {}
    void setText(const std::string&) override {}
};

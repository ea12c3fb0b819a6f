#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Terminal {

// No hex word comes near this length; a longer word is kept only this far, so
// that a huge line of junk costs no memory.
constexpr std::size_t kKeptLength = 64;
// How much of a bad word an error message repeats.
constexpr std::size_t kShownLength = 40;

struct Word {
    std::string text;
    bool cut = false; // longer than kKeptLength
};

// Splits text into words at blanks, tabs, commas and line ends, one character
// at a time, handing each complete word on at once (so a word typed at the
// terminal is decoded when its line ends).
class WordSplitter {
public:
    explicit WordSplitter(std::function<void(const Word&)> onWord) : onWord_(std::move(onWord)) {}

    void add(char c)
    {
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n' || c == '\v' || c == '\f')
            end();
        else if (word_.text.size() < kKeptLength)
            word_.text += c;
        else
            word_.cut = true;
    }
    void end()
    {
        if (!word_.text.empty())
            onWord_(word_);
        word_ = Word{};
    }

private:
    std::function<void(const Word&)> onWord_;
    Word word_;
};

// The hex digits of a word written as one to four digits, optionally after
// "0x" or before "h", upper-cased as the recognizer's key filter does; empty
// when the word is not of that form.
std::string hexDigits(const Word& word);

// A word as an error message repeats it: control characters as '?', bytes
// that are not UTF-8 as \xFF (a terminal would show them as junk or take
// them as part of an escape), and a long word cut short (never inside a
// UTF-8 character) with "...".
std::string shown(const Word& word);

// A notice of two lines on one line of the error stream.
std::string oneLine(const std::string& text);

// The listing's lines end with CR LF; the terminal's with LF unless asked.
std::string withLineEnds(const std::string& listing, bool crlf);

} // namespace Terminal

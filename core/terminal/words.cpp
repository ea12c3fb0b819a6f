#include "words.h"

#include "textencoding.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string hexDigits(const Word& word)
{
    if (word.cut)
        return {};
    std::string_view text = word.text;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 4)
        return {};
    std::string digits;
    for (char c : text) {
        if (!isHexDigit(c))
            return {};
        digits += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return digits;
}

std::string shown(const Word& word)
{
    std::string text = word.text;
    bool shortened = word.cut;
    if (text.size() > kShownLength) {
        text.resize(utf8CharacterStart(text, kShownLength));
        shortened = true;
    }
    std::string line;
    std::size_t at = 0;
    forEachUtf8Character(text, Utf8Check::WellFormed, [&](const Utf8Character& character) {
        const auto code = static_cast<unsigned char>(text[at]);
        if (!character.valid) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            line += "\\x";
            line += kDigits[code >> 4];
            line += kDigits[code & 0xF];
        } else if (code < 0x20 || code == 0x7F) {
            line += '?';
        } else {
            line.append(text, at, character.length);
        }
        at += character.length;
    });
    return shortened ? line + "..." : line;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string withLineEnds(const std::string& listing, bool crlf)
{
    return crlf ? listing : withLfLineEnds(listing);
}

} // namespace Terminal

#include "sourcewords.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

namespace SourceWords {

namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

char upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool startsWithWord(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (upper(text[at + k]) != word[k])
            return false;
    const std::size_t end = at + word.size();
    return (at == 0 || !isNameChar(text[at - 1])) && (end == text.size() || !isNameChar(text[end]));
}

unsigned hexValue(std::string_view digits)
{
    unsigned value = 0;
    for (char c : digits)
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : upper(c) - 'A' + 10);
    return value;
}

// One line split into its code and its comment.
struct Line {
    std::string code;
    std::string comment;
};

// Splits the text into lines (LF, CR LF or a lone CR), each into code and
// comment by the language's markers; strings are neither.
// Each line goes to `onLine` as soon as it ends, so that a large file costs
// one line of memory beyond its text.
void splitLines(std::string_view text, Language language, const std::function<void(const Line&)>& onLine)
{
    Line line;
    bool inBlock = false; // inside /* */
    bool inLineComment = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            onLine(line);
            line.code.clear();
            line.comment.clear();
            inLineComment = false;
            quote = 0; // a string never goes on past its line
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (inBlock) {
            if (rest.substr(0, 2) == "*/") {
                inBlock = false;
                ++i;
                line.code += ' ';
            } else {
                line.comment += c;
            }
        } else if (inLineComment) {
            line.comment += c;
        } else if (quote != 0) {
            if (c == '\\' && language == Language::C && i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (language == Language::C && rest.substr(0, 2) == "//") {
            inLineComment = true;
            ++i;
        } else if (language == Language::C && rest.substr(0, 2) == "/*") {
            inBlock = true;
            ++i;
        } else if (language == Language::Assembler && c == ';') {
            inLineComment = true;
        } else if (language == Language::Basic && (c == '\'' || startsWithWord(text, i, "REM"))) {
            inLineComment = true;
            if (c != '\'')
                i += 2;
        } else if (c == '"' || (c == '\'' && language == Language::C)) {
            quote = c;
        } else {
            line.code += c;
        }
    }
    onLine(line);
}

// A hex run of exactly `digits` hex digits at `at`, or nothing.
std::optional<unsigned> hexRun(std::string_view code, std::size_t at, std::size_t digits, std::size_t& end)
{
    std::size_t k = at;
    while (k < code.size() && isHex(code[k]))
        ++k;
    if (k - at != digits)
        return std::nullopt;
    end = k;
    return hexValue(code.substr(at, digits));
}

// A literal of `digits` hex digits that starts at `at`, in any of the forms,
// with the index after it; the caller checks what stands before.
std::optional<unsigned> literalAt(std::string_view code, std::size_t at, std::size_t digits, std::size_t& end)
{
    std::optional<unsigned> value;
    std::size_t after = at;
    if (code.substr(at, 2) == "0x" || code.substr(at, 2) == "0X") {
        value = hexRun(code, at + 2, digits, after);
        while (value && after < code.size() && (upper(code[after]) == 'U' || upper(code[after]) == 'L'))
            ++after;
    } else if (code[at] == '$') {
        value = hexRun(code, at + 1, digits, after);
    } else if (code[at] == '&' && at + 1 < code.size() && upper(code[at + 1]) == 'H') {
        value = hexRun(code, at + 2, digits, after);
    } else if (upper(code[at]) == 'H' && code.substr(at + 1, 1) == "'") {
        value = hexRun(code, at + 2, digits, after); // H'C6', as MPASM writes
        if (value && code.substr(after, 1) == "'")
            ++after;
        else
            value.reset();
    } else if (isHex(code[at])) {
        // C623h, and 0C623h with the 0 that keeps it from being a name.
        const std::size_t skip = code[at] == '0' && at + digits + 1 < code.size() && isHex(code[at + digits]) ? 1 : 0;
        value = hexRun(code, at + skip, digits, after);
        if (value && after < code.size() && upper(code[after]) == 'H')
            ++after;
        else
            value.reset();
    }
    if (!value || (after < code.size() && isNameChar(code[after])))
        return std::nullopt;
    end = after;
    return value;
}

// The byte operand of "MOVLW x" in a line's code, if the line is that.
std::optional<unsigned> movlwOperand(std::string_view code)
{
    std::size_t at = code.find_first_not_of(" \t");
    if (at == std::string_view::npos || !startsWithWord(code, at, "MOVLW"))
        return std::nullopt;
    at = code.find_first_not_of(" \t", at + 5);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t end = 0;
    for (std::size_t digits : {2, 1}) {
        if (const auto value = literalAt(code, at, digits, end);
            value && code.find_first_not_of(" \t", end) == std::string_view::npos)
            return value;
    }
    return std::nullopt;
}

// An instruction line: code other than blanks and a label ("loop:").
bool isInstruction(std::string_view code)
{
    const std::size_t first = code.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = code.find_last_not_of(" \t");
    return code[last] != ':';
}

} // namespace

Language languageOf(std::string_view text)
{
    // C: its comment markers, or what C without a comment still has.
    for (std::string_view marker : {"//", "/*", "#include", "#define", ");"})
        if (text.find(marker) != std::string_view::npos)
            return Language::C;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' && i + 1 < text.size() && upper(text[i + 1]) == 'H')
            return Language::Basic;
        if (lineStart && c != ' ' && c != '\t') {
            // A line number may stand before a BASIC statement.
            std::size_t at = i;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                ++at;
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
                ++at;
            if ((at < text.size() && text[at] == '\'') || startsWithWord(text, at, "REM"))
                return Language::Basic;
            lineStart = false;
        }
        if (c == '\n' || c == '\r')
            lineStart = true;
    }
    return Language::Assembler;
}

void forEach(std::string_view text, const std::function<void(const Found&)>& onWord)
{
    // The MOVLW of the instruction before, waiting for its low byte.
    std::optional<Found> high;
    int number = 0;
    splitLines(text, languageOf(text), [&](const Line& line) {
        ++number;
        if (!isInstruction(line.code))
            return;
        if (const auto byte = movlwOperand(line.code)) {
            if (high) {
                high->word = static_cast<CommandWord>(high->word << 8 | *byte);
                onWord(*high);
                high.reset();
            } else {
                high = Found{number, static_cast<CommandWord>(*byte), line.comment};
            }
            return;
        }
        high.reset();
        const std::string_view code = line.code;
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (at > 0 && (isNameChar(code[at - 1]) || code[at - 1] == '$' || code[at - 1] == '&' || code[at - 1] == '.'))
                continue;
            std::size_t end = 0;
            if (const auto value = literalAt(code, at, 4, end)) {
                onWord(Found{number, static_cast<CommandWord>(*value), line.comment});
                at = end - 1;
            }
        }
    });
}

std::vector<Found> find(std::string_view text)
{
    std::vector<Found> found;
    forEach(text, [&](const Found& word) { found.push_back(word); });
    return found;
}

bool looksLikeSource(std::string_view text)
{
    return text.find_first_of(";/(=#'$&{") != std::string_view::npos
        || std::search(text.begin(), text.end(), "MOVLW", "MOVLW" + 5,
               [](char a, char b) { return upper(a) == b; }) != text.end();
}

} // namespace SourceWords

#include "sourcewords.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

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

// Two short texts alike, compared here rather than by a library call: the
// reader compares operators and markers at nearly every character.
bool same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

// True when `start` stands in `text` at `at`.
bool startsWith(std::string_view text, std::size_t at, std::string_view start)
{
    return at <= text.size() && same(text.substr(at, start.size()), start);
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
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineEnd(c)) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            onLine(line);
            line.code.clear();
            line.comment.clear();
            inLineComment = false;
            quote = 0; // a string never goes on past its line
            continue;
        }
        if (inBlock) {
            if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
                inBlock = false;
                ++i;
                line.code += ' ';
            } else {
                // The comment up to its line's end or a star, at once.
                std::size_t end = i + 1;
                while (end < text.size() && !lineEnd(text[end]) && text[end] != '*')
                    ++end;
                line.comment.append(text.substr(i, end - i));
                i = end - 1;
            }
        } else if (inLineComment) {
            std::size_t end = i + 1;
            while (end < text.size() && !lineEnd(text[end]))
                ++end;
            line.comment.append(text.substr(i, end - i));
            i = end - 1;
        } else if (quote != 0) {
            if (c == '\\' && language == Language::C && i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (language == Language::C && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            inLineComment = true;
            ++i;
        } else if (language == Language::C && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            inBlock = true;
            ++i;
        } else if (language == Language::Assembler && c == ';') {
            inLineComment = true;
        } else if (language == Language::Basic
                   && (c == '\'' || ((c == 'R' || c == 'r') && startsWithWord(text, i, "REM")))) {
            inLineComment = true;
            if (c != '\'')
                i += 2;
        } else if (c == '"' || (c == '\'' && language == Language::C)) {
            quote = c;
        } else {
            // The code up to the next character that may end the line or
            // start a comment or a string in any of the languages, at once.
            std::size_t end = i + 1;
            const auto plain = [](char next) {
                return next != '\n' && next != '\r' && next != '/' && next != '"' && next != '\'' && next != ';'
                    && next != 'R' && next != 'r';
            };
            while (end < text.size() && plain(text[end]))
                ++end;
            line.code.append(text.substr(i, end - i));
            i = end - 1;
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
    if (startsWith(code, at, "0x") || startsWith(code, at, "0X")) {
        value = hexRun(code, at + 2, digits, after);
        while (value && after < code.size() && (upper(code[after]) == 'U' || upper(code[after]) == 'L'))
            ++after;
    } else if (code[at] == '$') {
        value = hexRun(code, at + 1, digits, after);
    } else if (code[at] == '&' && at + 1 < code.size() && upper(code[at + 1]) == 'H') {
        value = hexRun(code, at + 2, digits, after);
    } else if (upper(code[at]) == 'H' && startsWith(code, at + 1, "'")) {
        value = hexRun(code, at + 2, digits, after); // H'C6', as MPASM writes
        if (value && startsWith(code, after, "'"))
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

// --- Tokens ---------------------------------------------------------------------

enum class Kind { Number, Name, Op };

struct Token {
    Kind kind = Kind::Op;
    std::string text;        // a name or operator as written; BASIC operators in C form
    std::uint64_t value = 0; // a number's value
    bool word = false;       // a literal of a word's four hex digits
    bool glued = false;      // no blank before it
    int line = 0;
};

bool is(const Token& token, std::string_view text)
{
    return token.kind != Kind::Number && same(token.text, text);
}

bool isName(const Token& token, std::string_view word)
{
    if (token.kind != Kind::Name || token.text.size() != word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (upper(token.text[k]) != upper(word[k]))
            return false;
    return true;
}

// A number that is not a word's literal: decimal, 0x, 0b, &H, &B, $ and
// trailing-h hex, with C suffixes.
std::optional<std::uint64_t> numberAt(std::string_view code, std::size_t at, std::size_t& end)
{
    std::size_t k = at;
    int base = 10;
    if (upper(code[at]) == 'H' && startsWith(code, at + 1, "'")) {
        // H'CA', as MPASM writes a byte
        std::size_t close = at + 2;
        while (close < code.size() && isHex(code[close]))
            ++close;
        if (close == at + 2 || close - at - 2 > 4 || close >= code.size() || code[close] != '\'')
            return std::nullopt;
        end = close + 1;
        return hexValue(code.substr(at + 2, close - at - 2));
    }
    if ((code[at] == '&' || code[at] == '$') && at + 1 < code.size()) {
        k = at + 1;
        if (code[at] == '&') {
            const char letter = upper(code[k]);
            if (letter != 'H' && letter != 'B')
                return std::nullopt;
            base = letter == 'H' ? 16 : 2;
            ++k;
        } else {
            base = 16;
        }
        if (k >= code.size() || !isHex(code[k]))
            return std::nullopt;
    } else if (!std::isdigit(static_cast<unsigned char>(code[at]))) {
        return std::nullopt;
    }
    std::size_t last = k;
    while (last < code.size() && isNameChar(code[last]))
        ++last;
    std::string_view body = code.substr(k, last - k);
    end = last;
    if (base == 10 && body.size() > 2 && body[0] == '0' && (upper(body[1]) == 'X' || upper(body[1]) == 'B')) {
        base = upper(body[1]) == 'X' ? 16 : 2;
        body.remove_prefix(2);
    } else if (base == 10 && !body.empty() && upper(body.back()) == 'H') {
        base = 16;
        body.remove_suffix(1);
    }
    while (!body.empty() && (upper(body.back()) == 'U' || upper(body.back()) == 'L') && !(base == 16 && isHex(body.back())))
        body.remove_suffix(1);
    if (body.empty() || body.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : body) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : isHex(c) ? upper(c) - 'A' + 10 : 99;
        if (digit >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// BASIC's word operators in their C form.
std::optional<std::string_view> basicOperator(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> kOperators[] = {
        {"AND", "&"}, {"OR", "|"}, {"XOR", "^"}, {"NOT", "~"}, {"MOD", "%"}, {"SHL", "<<"}, {"SHR", ">>"}};
    for (const auto& [word, op] : kOperators) {
        if (word.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k)
            same = upper(name[k]) == word[k];
        if (same)
            return op;
    }
    return std::nullopt;
}

// The tokens of a line's code.
template <typename OnToken>
void tokenize(std::string_view code, int line, Language language, OnToken onToken)
{
    static constexpr std::string_view kLong[] = {"<<=", ">>=", "<<", ">>", "<=", ">=", "==", "!=", "<>", "&&", "||",
        "->", "++", "--", "+=", "-=", "|=", "&=", "^=", "*=", "/=", "::"};
    bool blank = true;
    for (std::size_t at = 0; at < code.size();) {
        const char c = code[at];
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            blank = true;
            ++at;
            continue;
        }
        Token token;
        token.line = line;
        token.glued = !blank;
        blank = false;
        std::size_t end = at + 1;
        const bool afterName = at > 0 && (isNameChar(code[at - 1]) || code[at - 1] == '.');
        if (const auto word = afterName ? std::nullopt : literalAt(code, at, 4, end)) {
            token.kind = Kind::Number;
            token.value = *word;
            token.word = true;
        } else if (const auto number = afterName ? std::nullopt : numberAt(code, at, end)) {
            token.kind = Kind::Number;
            token.value = *number;
        } else if (isNameChar(c) || (c == '.' && at + 1 < code.size() && std::isalpha(static_cast<unsigned char>(code[at + 1])))) {
            end = at + 1;
            while (end < code.size() && isNameChar(code[end]))
                ++end;
            token.kind = Kind::Name;
            token.text = std::string(code.substr(at, end - at));
            if (language == Language::Basic)
                if (const auto op = basicOperator(token.text)) {
                    token.kind = Kind::Op;
                    token.text = std::string(*op);
                }
        } else {
            token.text = std::string(1, c);
            for (std::string_view op : kLong)
                if (op[0] == c && startsWith(code, at, op)) {
                    token.text = std::string(same(op, "<>") ? "!=" : op);
                    end = at + op.size();
                    break;
                }
        }
        at = end;
        onToken(std::move(token));
    }
}

// The index of the bracket that closes the one at `open`, or `end`.
std::size_t closing(const std::vector<Token>& t, std::size_t open, std::size_t end)
{
    int depth = 0;
    for (std::size_t k = open; k < end; ++k) {
        if (is(t[k], "(") || is(t[k], "["))
            ++depth;
        else if ((is(t[k], ")") || is(t[k], "]")) && --depth == 0)
            return k;
    }
    return end;
}

// The index of the bracket that opens the one at `close`, or npos.
std::size_t opening(const std::vector<Token>& t, std::size_t close)
{
    int depth = 0;
    for (std::size_t k = close + 1; k-- > 0;) {
        if (is(t[k], ")") || is(t[k], "]"))
            ++depth;
        else if ((is(t[k], "(") || is(t[k], "[")) && --depth == 0)
            return k;
    }
    return std::string::npos;
}

bool isBinary(const Token& token)
{
    static constexpr std::string_view kBinary[] = {"|", "&", "^", "+", "-", "*", "/", "%", "<<", ">>"};
    return token.kind == Kind::Op
        && std::any_of(std::begin(kBinary), std::end(kBinary), [&](std::string_view op) { return same(token.text, op); });
}

bool isUnary(const Token& token)
{
    return token.kind == Kind::Op && (same(token.text, "~") || same(token.text, "-") || same(token.text, "+"));
}

bool isKeyword(const Token& token)
{
    static constexpr std::string_view kKeywords[] = {"if", "else", "while", "for", "do", "switch", "case", "return",
        "sizeof", "goto", "break", "continue", "default", "then", "elseif", "end", "wend", "loop", "until", "to",
        "step", "next", "select", "dim", "as", "const", "data", "gosub", "call", "print", "static", "volatile",
        "unsigned", "signed", "int", "char", "short", "long", "void", "define", "ifdef", "ifndef", "elif", "endif",
        "undef", "include", "pragma"};
    if (token.kind != Kind::Name)
        return false;
    return std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](std::string_view k) { return isName(token, k); });
}

bool isOperand(const Token& token)
{
    return token.kind == Kind::Number || (token.kind == Kind::Name && !isKeyword(token));
}

// A cast: brackets around one or more type names only, "(uint16_t)".
bool isCast(const std::vector<Token>& t, std::size_t open, std::size_t close)
{
    if (close <= open + 1)
        return false;
    for (std::size_t k = open + 1; k < close; ++k)
        if (t[k].kind != Kind::Name && !is(t[k], "*"))
            return false;
    return true;
}

// --- Constants ------------------------------------------------------------------

struct Macro {
    std::string name;
    std::vector<Token> body;
    int line = 0;
    std::string file;
    std::string comment; // on the define's line
    int holdsWord = -1; // unknown, 0 or 1
    bool used = false;
    bool busy = false;  // being evaluated or searched: a name that refers to itself ends there
};

// Evaluates an expression of tokens with the constants known; a name that is
// none of them, or a call, makes the value one built at run time. Deep
// brackets and long chains of names are cut off rather than followed.
class Evaluator {
public:
    Evaluator(std::unordered_map<std::string, Macro>& macros, std::vector<std::string>& names)
        : macros_(macros)
        , names_(names)
    {
    }

    // The value of t[begin, end), or nothing when it is no expression.
    std::optional<std::uint64_t> evaluate(const std::vector<Token>& t, std::size_t begin, std::size_t end)
    {
        std::size_t at = begin;
        const auto value = binary(t, at, end, 0);
        if (!value || at != end || failed_)
            return std::nullopt;
        return value;
    }

    bool failed() const { return failed_; }
    const Macro* firstMacro() const { return first_; }

private:
    static int precedence(const Token& token)
    {
        if (token.kind != Kind::Op)
            return -1;
        const std::string& op = token.text;
        if (op == "*" || op == "/" || op == "%")
            return 10;
        if (op == "+" || op == "-")
            return 9;
        if (op == "<<" || op == ">>")
            return 8;
        if (op == "&")
            return 5;
        if (op == "^")
            return 4;
        if (op == "|")
            return 3;
        return -1;
    }

    bool spend()
    {
        if (++steps_ > kMaxSteps || depth_ > kMaxDepth)
            failed_ = true;
        return !failed_;
    }

    std::optional<std::uint64_t> binary(const std::vector<Token>& t, std::size_t& at, std::size_t end, int least)
    {
        auto left = unary(t, at, end);
        while (left && at < end && !failed_) {
            const int rank = precedence(t[at]);
            if (rank < least || rank < 0)
                break;
            const std::string op = t[at].text;
            ++at;
            const auto right = binary(t, at, end, rank + 1);
            if (!right)
                return std::nullopt;
            left = apply(op, *left, *right);
        }
        return left;
    }

    std::optional<std::uint64_t> apply(const std::string& op, std::uint64_t a, std::uint64_t b)
    {
        if (op == "|")
            return a | b;
        if (op == "&")
            return a & b;
        if (op == "^")
            return a ^ b;
        if (op == "+")
            return a + b;
        if (op == "-")
            return a - b;
        if (op == "*")
            return a * b;
        if (op == "<<")
            return b >= 64 ? 0 : a << b;
        if (op == ">>")
            return b >= 64 ? 0 : a >> b;
        if (b == 0) {
            failed_ = true;
            return std::nullopt;
        }
        return op == "/" ? a / b : a % b;
    }

    std::optional<std::uint64_t> unary(const std::vector<Token>& t, std::size_t& at, std::size_t end)
    {
        if (at >= end || !spend())
            return std::nullopt;
        const Token& token = t[at];
        if (isUnary(token)) {
            ++at;
            ++depth_;
            const auto value = unary(t, at, end);
            --depth_;
            if (!value)
                return std::nullopt;
            return token.text == "~" ? ~*value : token.text == "-" ? std::uint64_t{0} - *value : *value;
        }
        if (is(token, "(")) {
            const std::size_t close = closing(t, at, end);
            if (close == end)
                return std::nullopt;
            if (isCast(t, at, close) && close + 1 < end && !isBinary(t[close + 1])) {
                at = close + 1;
                return unary(t, at, end);
            }
            ++at;
            ++depth_;
            const auto value = binary(t, at, close, 0);
            --depth_;
            if (!value || at != close)
                return std::nullopt;
            at = close + 1;
            return value;
        }
        if (token.kind == Kind::Number) {
            ++at;
            return token.value;
        }
        if (token.kind != Kind::Name || isKeyword(token))
            return std::nullopt;
        ++at;
        if (at < end && is(t[at], "(")) {
            // A call gives its value at run time.
            const std::size_t close = closing(t, at, end);
            if (close == end)
                return std::nullopt;
            at = close + 1;
            note(token.text + "()");
            return 0;
        }
        const auto macro = macros_.find(token.text);
        if (macro == macros_.end() || macro->second.busy || macro->second.body.empty()) {
            note(token.text);
            return 0;
        }
        Macro& m = macro->second;
        m.used = true;
        if (first_ == nullptr)
            first_ = &m;
        m.busy = true;
        ++depth_;
        std::size_t inner = 0;
        const auto value = binary(m.body, inner, m.body.size(), 0);
        --depth_;
        m.busy = false;
        if (!value || inner != m.body.size())
            return std::nullopt;
        return value;
    }

    void note(const std::string& name)
    {
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
    }

    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxSteps = 20000;
    std::unordered_map<std::string, Macro>& macros_;
    std::vector<std::string>& names_;
    const Macro* first_ = nullptr;
    int depth_ = 0;
    int steps_ = 0;
    bool failed_ = false;
};

// The operator that joins an expression's outermost terms ("&" in x & 0x8000),
// "" for a single term.
std::string outermostOperator(const std::vector<Token>& t, std::size_t begin, std::size_t end)
{
    while (end > begin + 1 && is(t[begin], "(") && closing(t, begin, end) == end - 1) {
        ++begin;
        --end;
    }
    int depth = 0;
    int lowest = 99;
    std::string op;
    bool expectOperand = true;
    for (std::size_t k = begin; k < end; ++k) {
        if (is(t[k], "(") || is(t[k], "[")) {
            ++depth;
            expectOperand = true;
            continue;
        }
        if (is(t[k], ")") || is(t[k], "]")) {
            --depth;
            expectOperand = false;
            continue;
        }
        if (depth == 0 && isBinary(t[k]) && !expectOperand) {
            static const std::pair<std::string_view, int> kRank[] = {{"*", 10}, {"/", 10}, {"%", 10}, {"+", 9},
                {"-", 9}, {"<<", 8}, {">>", 8}, {"&", 5}, {"^", 4}, {"|", 3}};
            for (const auto& [text, rank] : kRank)
                if (t[k].text == text && rank <= lowest) {
                    lowest = rank;
                    op = t[k].text;
                }
            expectOperand = true;
            continue;
        }
        expectOperand = !isOperand(t[k]);
    }
    return op;
}
// --- The reader -----------------------------------------------------------------

// A branch of an if/else chain or of an #if/#else block.
struct Branch {
    int chain = 0; // 0 for none
    int branch = 0;
};

struct Frame {
    Branch branch;
    std::string function; // the function whose body this is, on the outermost frame
};

bool definesConstant(const std::vector<Token>& t, Language language, std::size_t& nameAt, std::size_t& bodyAt)
{
    if (t.size() >= 3 && is(t[0], "#") && isName(t[1], "define") && t[2].kind == Kind::Name) {
        if (t.size() > 3 && is(t[3], "(") && t[3].glued)
            return false; // a macro with parameters
        nameAt = 2;
        bodyAt = 3;
        return true;
    }
    // BASIC "Const Rf_cmd = &H80D7", assembler ".equ RF_CMD = 0x80D7", "RF_CMD EQU 80D7h".
    if (t.size() >= 4 && (isName(t[0], "const") || isName(t[0], ".equ") || isName(t[0], ".set"))
        && t[1].kind == Kind::Name && is(t[2], "=") && language != Language::C) {
        nameAt = 1;
        bodyAt = 3;
        return true;
    }
    if (t.size() >= 3 && t[0].kind == Kind::Name && isName(t[1], "equ") && language == Language::Assembler) {
        nameAt = 0;
        bodyAt = 2;
        return true;
    }
    return false;
}

} // namespace

struct Reader::Impl {
    static constexpr std::size_t kMaxTokens = 4096;
    static constexpr std::size_t kMaxComments = 64;
    std::function<int(CommandWord)> commandOf;
    std::unordered_map<std::string, Macro> macros;
    std::vector<std::string> order; // of the macros, as defined
    std::vector<std::string> unknown;
    // The first branch that wrote each command, by chain.
    std::map<std::pair<int, int>, std::pair<int, int>> firstOfChain; // (chain, command) -> (branch, line)
    int chains = 0;

    // Splits a text into statements, each of its tokens, as `onStatement`
    // wants them: ended by ; { } in C, by a line end or : in BASIC, by a line
    // end in assembler and for a preprocessor line. With `directivesOnly`,
    // only the preprocessor lines are made statements; the other lines are
    // split into code and comment for `onLine` alone.
    template <typename OnStatement>
    void statements(std::string_view text, Language language, OnStatement onStatement,
        const std::function<void(const Line&, int)>& onLine = {}, bool directivesOnly = false)
    {
        std::vector<Token> statement;
        std::vector<Token> directive;
        bool inDirective = false;
        int depth = 0;
        int number = 0;
        splitLines(text, language, [&](const Line& line) {
            ++number;
            if (onLine)
                onLine(line, number);
            const std::string_view code = line.code;
            const std::size_t first = code.find_first_not_of(" \t");
            const bool continued = !code.empty() && code.find_last_not_of(" \t") != std::string_view::npos
                && code[code.find_last_not_of(" \t")] == '\\';
            if (inDirective || (language != Language::Basic && first != std::string_view::npos && code[first] == '#')) {
                std::string body(code);
                if (continued)
                    body.erase(body.find_last_of('\\'));
                tokenize(body, number, language, [&](Token&& token) {
                    if (directive.size() < kMaxTokens)
                        directive.push_back(std::move(token));
                });
                inDirective = continued;
                if (!inDirective) {
                    onStatement(directive, '\n');
                    directive.clear();
                }
                return;
            }
            if (directivesOnly)
                return;
            tokenize(code, number, language, [&](Token&& token) {
                if (statement.size() >= kMaxTokens) {
                    // A statement this long is no code around a word: read what there is and go on.
                    onStatement(statement, ' ');
                    statement.clear();
                }
                if (language == Language::C) {
                    if (is(token, "(") || is(token, "["))
                        ++depth;
                    else if ((is(token, ")") || is(token, "]")) && depth > 0)
                        --depth;
                    if ((is(token, ";") && depth == 0) || is(token, "{") || is(token, "}") || (is(token, ",") && depth == 0)) {
                        const char end = token.text[0];
                        onStatement(statement, end);
                        statement.clear();
                        if (end != ',')
                            depth = 0;
                        return;
                    }
                } else if (language == Language::Basic && is(token, ":") && depth == 0 && !statement.empty()
                           && !(statement.size() == 1 && statement[0].kind == Kind::Name && token.glued)) {
                    onStatement(statement, ':');
                    statement.clear();
                    return;
                }
                statement.push_back(std::move(token));
            });
            if (language != Language::C) {
                onStatement(statement, '\n');
                statement.clear();
            }
        });
        if (!directive.empty())
            onStatement(directive, '\n');
        if (!statement.empty())
            onStatement(statement, '\n');
    }

    // True when each # of the text stands first on its line, after blanks
    // only. Then a C statement that starts with # is a preprocessor line, the
    // only place where C defines a constant; a # after other code on a line
    // could start a statement of its own.
    static bool hashesLeadLines(std::string_view text)
    {
        for (std::size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at + 1)) {
            std::size_t before = at;
            while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
                --before;
            if (before > 0 && text[before - 1] != '\n' && text[before - 1] != '\r')
                return false;
        }
        return true;
    }

    // Collects the constants that `text` defines. In C, where every # leads
    // its line, only the preprocessor lines are read for them.
    void define(std::string_view text, const std::string& name)
    {
        const Language language = languageOf(text);
        const bool directivesOnly = language == Language::C && hashesLeadLines(text);
        std::pair<int, std::string> lastComment;
        statements(text, language, [&](std::vector<Token>& t, char) {
            std::size_t nameAt = 0;
            std::size_t bodyAt = 0;
            if (!definesConstant(t, language, nameAt, bodyAt) || macros.count(t[nameAt].text) != 0)
                return;
            Macro macro;
            macro.name = t[nameAt].text;
            macro.body.assign(std::make_move_iterator(t.begin() + static_cast<std::ptrdiff_t>(bodyAt)),
                std::make_move_iterator(t.end()));
            macro.line = t[nameAt].line;
            macro.file = name;
            if (lastComment.first == macro.line)
                macro.comment = lastComment.second;
            order.push_back(macro.name);
            macros.emplace(macro.name, std::move(macro));
        }, [&](const Line& line, int number) { lastComment = {number, line.comment}; }, directivesOnly);
    }

    // True when a word literal stands in the macro or in one it names.
    bool holdsWord(Macro& macro, int depth = 0)
    {
        if (macro.holdsWord >= 0)
            return macro.holdsWord == 1;
        if (macro.busy || depth > 64)
            return false;
        macro.busy = true;
        bool holds = false;
        for (const Token& token : macro.body) {
            if (token.word)
                holds = true;
            else if (token.kind == Kind::Name)
                if (const auto inner = macros.find(token.text); inner != macros.end())
                    holds = holds || holdsWord(inner->second, depth + 1);
            if (holds)
                break;
        }
        macro.busy = false;
        macro.holdsWord = holds ? 1 : 0;
        return holds;
    }

    bool seeds(const Token& token)
    {
        if (token.word)
            return true;
        if (token.kind != Kind::Name)
            return false;
        const auto macro = macros.find(token.text);
        return macro != macros.end() && holdsWord(macro->second);
    }

    void read(std::string_view text, const std::string& name, const std::function<void(const Found&)>& onWord,
        const Selection& selection)
    {
        const Language language = languageOf(text);
        std::vector<Frame> frames;      // braces, and BASIC's If blocks
        std::vector<Branch> conditions; // #if blocks
        Branch closed;                  // the branch that just ended, for an else
        std::string basicFunction;
        std::string label; // assembler: the label before the code
        // The comment of each line of the statement read, by line.
        std::vector<std::pair<int, std::string>> comments;
        // Byte pairs in assembler: MOVLW high, MOVLW low; ldi Rn, ldi Rn+1.
        std::optional<Found> high;
        struct Load {
            int line = 0;
            int reg = 0;
            unsigned byte = 0;
            std::string comment;
        };
        std::vector<Load> loads;

        const auto function = [&]() -> std::string {
            if (language == Language::Basic)
                return basicFunction;
            if (language == Language::Assembler)
                return label;
            for (const Frame& frame : frames)
                if (!frame.function.empty())
                    return frame.function;
            return std::string();
        };
        const auto chosen = [&](int line) {
            return (selection.firstLine == 0 || line >= selection.firstLine)
                && (selection.lastLine == 0 || line <= selection.lastLine)
                && (selection.function.empty() || function() == selection.function);
        };
        const auto commentOf = [&](int line) {
            for (const auto& [at, said] : comments)
                if (at == line)
                    return said;
            return std::string();
        };
        const auto innermost = [&](Branch own) {
            if (own.chain != 0)
                return own;
            for (auto it = frames.rbegin(); it != frames.rend(); ++it)
                if (it->branch.chain != 0)
                    return it->branch;
            return conditions.empty() ? Branch{} : conditions.back();
        };
        const auto emit = [&](Found found, Branch branch) {
            found.file = name;
            found.function = function();
            // A run-time word takes its branch's place too: the word another
            // branch writes instead is its alternative.
            if ((found.role == Role::Written || found.role == Role::RunTime) && branch.chain != 0 && commandOf) {
                const int command = commandOf(found.word);
                if (command >= 0) {
                    const auto key = std::make_pair(branch.chain, command);
                    const auto first = firstOfChain.find(key);
                    if (first == firstOfChain.end())
                        firstOfChain.emplace(key, std::make_pair(branch.branch, found.line));
                    else if (first->second.first != branch.branch && found.role == Role::Written) {
                        found.role = Role::Alternative;
                        found.firstBranchLine = first->second.second;
                    }
                }
            }
            onWord(found);
        };

        // The words of one statement's expressions, from `from` on.
        std::vector<std::size_t> enclosing; // the bracket each token stands in, npos for none
        const auto words = [&](const std::vector<Token>& t, std::size_t from, Branch branch, bool condition) {
            enclosing.assign(t.size(), std::string::npos);
            std::vector<std::size_t> opened;
            for (std::size_t k = 0; k < t.size(); ++k) {
                if (is(t[k], ")") || is(t[k], "]")) {
                    if (!opened.empty())
                        opened.pop_back();
                }
                enclosing[k] = opened.empty() ? std::string::npos : opened.back();
                if (is(t[k], "(") || is(t[k], "["))
                    opened.push_back(k);
            }
            for (std::size_t i = from; i < t.size(); ++i) {
                if (!seeds(t[i]))
                    continue;
                std::size_t l = i;
                std::size_t r = i + 1; // [l, r)
                for (bool grew = true; grew;) {
                    grew = false;
                    // Leftwards: operator, operand, operator, ...
                    while (l > 0) {
                        const Token& before = t[l - 1];
                        if (isBinary(before) && l >= 2 && (isOperand(t[l - 2]) || is(t[l - 2], ")"))) {
                            if (is(t[l - 2], ")")) {
                                const std::size_t open = opening(t, l - 2);
                                if (open == std::string::npos)
                                    break;
                                l = open > 0 && t[open - 1].kind == Kind::Name && !isKeyword(t[open - 1]) ? open - 1 : open;
                            } else {
                                l -= 2;
                            }
                        } else if (isUnary(before) && before.text == "~") {
                            --l;
                        } else if (is(before, ")")) { // a cast
                            const std::size_t open = opening(t, l - 1);
                            if (open == std::string::npos || !isCast(t, open, l - 1))
                                break;
                            l = open;
                        } else {
                            break;
                        }
                    }
                    // Rightwards.
                    while (r + 1 < t.size() && isBinary(t[r])) {
                        std::size_t k = r + 1;
                        while (k < t.size() && isUnary(t[k]))
                            ++k;
                        if (k >= t.size())
                            break;
                        if (is(t[k], "(")) {
                            const std::size_t close = closing(t, k, t.size());
                            if (close == t.size())
                                break;
                            r = close + 1;
                        } else if (isOperand(t[k])) {
                            r = k + 1;
                            if (t[k].kind == Kind::Name && r < t.size() && is(t[r], "(")) {
                                const std::size_t close = closing(t, r, t.size());
                                if (close == t.size())
                                    break;
                                r = close + 1;
                            }
                        } else {
                            break;
                        }
                    }
                    // Brackets that only group: take them in and go on.
                    if (l > 0 && r < t.size() && is(t[l - 1], "(") && is(t[r], ")")
                        && !(l >= 2 && t[l - 2].kind == Kind::Name) && !(l >= 2 && is(t[l - 2], ")"))) {
                        --l;
                        ++r;
                        grew = true;
                    }
                }
                const std::size_t begin = l;
                const std::size_t end = r;
                i = r - 1;
                if (!chosen(t[begin].line))
                    continue;
                // What stands around it.
                std::string callee;
                if (const std::size_t k = enclosing[begin]; k != std::string::npos)
                    callee = is(t[k], "[") ? "[" : k > 0 && t[k - 1].kind == Kind::Name ? t[k - 1].text : "";
                static constexpr std::string_view kTests[] = {"==", "!=", "<", ">", "<=", ">=", "&&", "||", "!", "?", "[", "]"};
                const auto test = [&](std::size_t at) {
                    return at < t.size() && t[at].kind == Kind::Op
                        && std::any_of(std::begin(kTests), std::end(kTests), [&](std::string_view op) { return same(t[at].text, op); });
                };
                std::string lowered;
                for (char c : callee)
                    lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Either arm of a ? : is chosen at run time.
                const bool choice = std::any_of(t.begin(), t.end(), [](const Token& token) { return is(token, "?"); })
                    && ((begin > 0 && is(t[begin - 1], ":")) || (end < t.size() && is(t[end], ":")));
                if (condition || choice || test(end) || (begin > 0 && test(begin - 1)) || lowered == "if" || lowered == "while"
                    || lowered == "switch" || lowered == "for" || lowered == "[" || lowered == "elseif")
                    continue;
                std::vector<std::string> names;
                Evaluator evaluator(macros, names);
                const auto value = evaluator.evaluate(t, begin, end);
                if (!value || outermostOperator(t, begin, end) == "&")
                    continue;
                Found found;
                found.line = t[begin].line;
                found.comment = commentOf(found.line);
                if (const Macro* macro = evaluator.firstMacro()) {
                    found.defineLine = macro->line;
                    found.defineFile = macro->file;
                    if (found.comment.empty())
                        found.comment = macro->comment;
                }
                if (!names.empty()) {
                    found.role = Role::RunTime;
                    found.names = names;
                    for (const std::string& unknownName : names)
                        if (std::find(unknown.begin(), unknown.end(), unknownName) == unknown.end())
                            unknown.push_back(unknownName);
                    found.word = static_cast<CommandWord>(*value & 0xFFFF);
                } else if (*value > 0xFFFF) {
                    continue;
                } else {
                    found.word = static_cast<CommandWord>(*value);
                }
                emit(std::move(found), branch);
            }
        };

        const auto assemblerPair = [&](const std::vector<Token>& t) {
            // MOVLW byte
            if (t.size() == 2 && isName(t[0], "movlw") && t[1].kind == Kind::Number && t[1].value <= 0xFF) {
                loads.clear();
                if (high) {
                    high->word = static_cast<CommandWord>(high->word << 8 | t[1].value);
                    if (chosen(high->line))
                        emit(*high, innermost({}));
                    high.reset();
                } else {
                    high = Found{};
                    high->line = t[0].line;
                    high->word = static_cast<CommandWord>(t[1].value);
                    high->comment = commentOf(t[0].line);
                }
                return true;
            }
            high.reset();
            // ldi rN, byte
            if (t.size() == 4 && isName(t[0], "ldi") && t[1].kind == Kind::Name && is(t[2], ",")
                && t[3].kind == Kind::Number && t[3].value <= 0xFF && t[1].text.size() >= 2
                && upper(t[1].text[0]) == 'R') {
                const int reg = std::atoi(t[1].text.c_str() + 1);
                if (loads.size() == 2)
                    loads.erase(loads.begin());
                loads.push_back(Load{t[0].line, reg, static_cast<unsigned>(t[3].value), commentOf(t[0].line)});
                return true;
            }
            if (!t.empty() && (isName(t[0], "rcall") || isName(t[0], "call")) && loads.size() == 2
                && std::abs(loads[0].reg - loads[1].reg) == 1) {
                // The higher register of a pair holds the high byte.
                const Load& hi = loads[0].reg > loads[1].reg ? loads[0] : loads[1];
                const Load& lo = loads[0].reg > loads[1].reg ? loads[1] : loads[0];
                const Load& first = loads[0];
                if (chosen(first.line)) {
                    Found found;
                    found.line = first.line;
                    found.word = static_cast<CommandWord>(hi.byte << 8 | lo.byte);
                    found.comment = first.comment;
                    emit(std::move(found), innermost({}));
                }
            }
            loads.clear();
            return false;
        };

        statements(text, language,
            [&](std::vector<Token>& t, char end) {
                const auto done = [&] { comments.erase(comments.begin(), comments.end() - std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(comments.size()))); };
                if (!t.empty() && is(t[0], "#")) {
                    // Preprocessor: #if blocks are branches; defines are used where the code uses them.
                    if (t.size() >= 2 && (isName(t[1], "if") || isName(t[1], "ifdef") || isName(t[1], "ifndef"))) {
                        conditions.push_back({++chains, 0});
                    } else if (t.size() >= 2 && (isName(t[1], "else") || isName(t[1], "elif")) && !conditions.empty()) {
                        ++conditions.back().branch;
                    } else if (t.size() >= 2 && isName(t[1], "endif") && !conditions.empty()) {
                        conditions.pop_back();
                    }
                    done();
                    return;
                }
                std::size_t nameAt = 0;
                std::size_t bodyAt = 0;
                if (definesConstant(t, language, nameAt, bodyAt)) {
                    done();
                    return;
                }
                if (language == Language::Assembler) {
                    while (t.size() >= 2 && t[0].kind == Kind::Name && is(t[1], ":")) {
                        label = t[0].text;
                        t.erase(t.begin(), t.begin() + 2);
                    }
                    if (t.empty() || assemblerPair(t) || isName(t[0], "org") || isName(t[0], ".org")) {
                        done();
                        return;
                    }
                    words(t, 0, innermost({}), false);
                    done();
                    return;
                }
                if (language == Language::Basic) {
                    if (!t.empty() && (isName(t[0], "sub") || isName(t[0], "function")) && t.size() >= 2)
                        basicFunction = t[1].text;
                    const bool ends = !t.empty() && isName(t[0], "end") && t.size() >= 2;
                    if (ends && (isName(t[1], "sub") || isName(t[1], "function")))
                        basicFunction.clear();
                    if ((ends && isName(t[1], "if")) || (!t.empty() && isName(t[0], "endif"))) {
                        if (!frames.empty())
                            frames.pop_back();
                        done();
                        return;
                    }
                    if (!t.empty() && (isName(t[0], "else") || isName(t[0], "elseif")) && !frames.empty()) {
                        ++frames.back().branch.branch;
                        done();
                        return;
                    }
                    if (!t.empty() && isName(t[0], "if")) {
                        std::size_t then = 1;
                        while (then < t.size() && !isName(t[then], "then"))
                            ++then;
                        if (then + 1 >= t.size()) {
                            frames.push_back({{++chains, 0}, {}});
                            done();
                            return;
                        }
                        // A one-line If: what follows Then is its branch.
                        words(t, then + 1, innermost({}), false);
                        done();
                        return;
                    }
                    const bool test = !t.empty()
                        && (isName(t[0], "while") || isName(t[0], "until") || isName(t[0], "loop") || isName(t[0], "do")
                            || isName(t[0], "case") || isName(t[0], "select") || isName(t[0], "for"));
                    words(t, 0, innermost({}), test);
                    done();
                    return;
                }
                // C and C++.
                Branch own;
                std::size_t body = 0;
                if (!t.empty() && isName(t[0], "else")) {
                    own = closed.chain != 0 ? Branch{closed.chain, closed.branch + 1} : Branch{++chains, 1};
                    body = 1;
                }
                if (body < t.size() && isName(t[body], "if")) {
                    if (own.chain == 0)
                        own = {++chains, 0};
                    ++body;
                    if (body < t.size() && is(t[body], "("))
                        body = std::min(t.size(), closing(t, body, t.size()) + 1);
                }
                const bool loop = !t.empty() && (isName(t[0], "for") || isName(t[0], "case"));
                if (!t.empty() && (isName(t[0], "while") || isName(t[0], "switch")) && t.size() > 1 && is(t[1], "("))
                    body = std::min(t.size(), closing(t, 1, t.size()) + 1);
                words(t, body, innermost(own), loop);
                closed = Branch{};
                if (end == '{') {
                    Frame frame{own, {}};
                    if (function().empty() && own.chain == 0 && !t.empty() && is(t.back(), ")")) {
                        const std::size_t open = opening(t, t.size() - 1);
                        if (open != std::string::npos && open > 0 && t[open - 1].kind == Kind::Name && !isKeyword(t[open - 1]))
                            frame.function = t[open - 1].text;
                    }
                    if (frames.size() < 256)
                        frames.push_back(std::move(frame));
                } else if (end == '}') {
                    if (!frames.empty()) {
                        closed = frames.back().branch;
                        frames.pop_back();
                    }
                } else if (end == ';') {
                    closed = own;
                }
                done();
            },
            [&](const Line& line, int number) {
                // A statement's words stand on its last lines: older comments of a
                // long statement go, so that lines of comments cost no memory.
                if (comments.size() >= kMaxComments)
                    comments.erase(comments.begin());
                if (!line.comment.empty())
                    comments.emplace_back(number, line.comment);
            });
    }
};

Reader::Reader(std::function<int(CommandWord)> commandOf)
    : impl_(std::make_unique<Impl>())
{
    impl_->commandOf = std::move(commandOf);
}

Reader::~Reader() = default;

void Reader::define(std::string_view text, const std::string& name)
{
    impl_->define(text, name);
}

void Reader::read(std::string_view text, const std::string& name, const std::function<void(const Found&)>& onWord,
    const Selection& selection)
{
    impl_->read(text, name, onWord, selection);
}

void Reader::unwritten(const std::function<void(const Found&)>& onWord) const
{
    std::vector<Macro*> candidates;
    for (const std::string& name : impl_->order) {
        Macro& macro = impl_->macros.at(name);
        if (!macro.used && impl_->holdsWord(macro))
            candidates.push_back(&macro);
    }
    for (Macro* each : candidates) {
        Macro& macro = *each;
        std::vector<std::string> names;
        Evaluator evaluator(impl_->macros, names);
        const auto value = evaluator.evaluate(macro.body, 0, macro.body.size());
        if (!value || !names.empty() || *value > 0xFFFF)
            continue;
        Found found;
        found.line = macro.line;
        found.word = static_cast<CommandWord>(*value);
        found.role = Role::Unwritten;
        found.file = macro.file;
        found.defineLine = macro.line;
        found.defineFile = macro.file;
        found.comment = macro.comment;
        onWord(found);
    }
}

const std::vector<std::string>& Reader::unknownNames() const
{
    return impl_->unknown;
}

void forEach(std::string_view text, const std::function<void(const Found&)>& onWord)
{
    Reader reader;
    reader.define(text, {});
    reader.read(text, {}, onWord);
}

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


std::vector<Found> find(std::string_view text)
{
    std::vector<Found> found;
    forEach(text, [&](const Found& word) { found.push_back(word); });
    return found;
}

bool looksLikeSource(std::string_view text)
{
    constexpr std::string_view kMovlw = "MOVLW";
    return text.find_first_of(";/(=#'$&{") != std::string_view::npos
        || std::search(text.begin(), text.end(), kMovlw.begin(), kMovlw.end(),
               [](char a, char b) { return upper(a) == b; }) != text.end();
}

} // namespace SourceWords

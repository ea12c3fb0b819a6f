#pragma once

#include "commandword.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Command words as firmware writes them in its source: C and C++ literals
// (0xC623, 0xc623u, 0XC623UL), assembler forms (C623h, 0C623h, $C623), BASIC
// (&HC623), a pair of PIC instructions MOVLW high byte, MOVLW low byte on
// consecutive instructions, and a pair of AVR ldi that load a word's two
// bytes into two neighbouring registers. A literal counts as a word when it
// has exactly four hex digits (five in 0C623h, whose leading 0 keeps the
// assembler from reading a name): shorter literals are bytes, masks and
// counts, which a word never is written as. Nothing inside a comment or a
// string is a word.
//
// The code around a literal decides what it is: the argument of a call, an
// element of a table or a value assigned is written; an expression with a name
// that the source does not make constant is built at run time; the operand of
// a test or of a mask (x & 0x8000), a loop bound or an address is no word.
// Object-like #defines (and BASIC Const, assembler .equ) are evaluated where
// the code uses them.
namespace SourceWords {

// The comments of a source text, decided by what its comment markers look
// like: "//" or "/*" anywhere makes it C (comments // and /* */), and so do
// "#include", "#define" and ");", which C without comments has; else a line
// that starts with ' or REM, or a literal &H, makes it BASIC (comments '
// and REM); else it is assembler (comments from ; to the line end).
enum class Language { C, Basic, Assembler };
Language languageOf(std::string_view text);

// What a word found in source does there.
enum class Role {
    Written,     // the code writes this word
    RunTime,     // the code builds it from names it does not make constant: `word` is its base
    Alternative, // another branch of an if/else (or #if/#else) writes the same command
    Unwritten,   // a #define that no code read uses
};

struct Found {
    int line = 0;         // 1 for the first line
    CommandWord word = 0;
    std::string comment;  // the comment text on the word's line, for what it states
    Role role = Role::Written;
    std::string file;            // the name the text was read under
    int defineLine = 0;          // the #define the word comes from, 0 for a literal at the place
    std::string defineFile;
    std::vector<std::string> names; // the names a run-time word depends on
    int firstBranchLine = 0;     // for an alternative, the line of the first branch's word
    std::string function;        // the function (BASIC Sub, assembler label) the word is written in
};

// The part of a text that is read: the body of one function, a range of lines.
struct Selection {
    std::string function; // "" for every function
    int firstLine = 0;    // 0 for no bound
    int lastLine = 0;
    bool empty() const { return function.empty() && firstLine == 0 && lastLine == 0; }
};

// Reads one or more texts together: the constants that any of them defines
// are known in all. Alternatives are told apart by the command a word
// selects, which `commandOf` gives (-1 for none); without it every branch
// counts as written.
class Reader {
public:
    explicit Reader(std::function<int(CommandWord)> commandOf = {});
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Collects the constants that `text` defines, before any text is read.
    void define(std::string_view text, const std::string& name);
    // Hands on each word of `text` as it is found, in the order written.
    void read(std::string_view text, const std::string& name, const std::function<void(const Found&)>& onWord,
        const Selection& selection = {});
    // The defines holding a word that no text read uses, in the order defined.
    void unwritten(const std::function<void(const Found&)>& onWord) const;
    // The names that run-time words depend on, each once, in the order met.
    const std::vector<std::string>& unknownNames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Every word of `text`, in the order written, its own defines known.
std::vector<Found> find(std::string_view text);
// The same, each word handed on as it is found, without keeping them.
void forEach(std::string_view text, const std::function<void(const Found&)>& onWord);

// True when `text` looks like source rather than a plain list of words
// (blank-, comma- or line-separated hex words): it holds a character that a
// word list never has, such as ; / ( = # ' $ &.
bool looksLikeSource(std::string_view text);

} // namespace SourceWords

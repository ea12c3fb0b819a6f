#pragma once

#include "commandword.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Command words as firmware writes them in its source: C and C++ literals
// (0xC623, 0xc623u, 0XC623UL), assembler forms (C623h, 0C623h, $C623), BASIC
// (&HC623) and a pair of PIC instructions MOVLW high byte, MOVLW low byte on
// consecutive instructions, as the listing writes them. A literal counts as a
// word when it has exactly four hex digits (five in 0C623h, whose leading 0
// keeps the assembler from reading a name): shorter literals are bytes,
// masks and counts, which a word never is written as. Nothing inside a
// comment or a string is a word.
namespace SourceWords {

// The comments of a source text, decided by what its comment markers look
// like: "//" or "/*" anywhere makes it C (comments // and /* */), and so do
// "#include", "#define" and ");", which C without comments has; else a line
// that starts with ' or REM, or a literal &H, makes it BASIC (comments '
// and REM); else it is assembler (comments from ; to the line end).
enum class Language { C, Basic, Assembler };
Language languageOf(std::string_view text);

struct Found {
    int line = 0;         // 1 for the first line
    CommandWord word = 0;
    std::string comment;  // the comment text on the word's line, for what it states
};

// Every word of `text`, in the order written.
std::vector<Found> find(std::string_view text);
// The same, each word handed on as it is found, without keeping them.
void forEach(std::string_view text, const std::function<void(const Found&)>& onWord);

// True when `text` looks like source rather than a plain list of words
// (blank-, comma- or line-separated hex words): it holds a character that a
// word list never has, such as ; / ( = # ' $ &.
bool looksLikeSource(std::string_view text);

} // namespace SourceWords

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of a code point (not a surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t point);

// The length of the well-formed UTF-8 sequence that starts at `at` (1 for an
// ASCII byte), or 0 when the bytes there are none: a stray continuation byte,
// an overlong form, a surrogate (U+D800..U+DFFF), a code point above U+10FFFF
// or a sequence cut short.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

#pragma once

#include <string>

// Appends the UTF-8 form of a code point (not a surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t point);

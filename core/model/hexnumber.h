#pragma once

#include <cstdint>
#include <string_view>

// The range of the place that receives a value read from hex text.
struct NumberRange {
    std::int64_t low;
    std::int64_t high;
};

inline constexpr NumberRange kSigned32Range{-2147483648LL, 2147483647LL};
inline constexpr NumberRange kSigned16Range{-32768, 32767};
inline constexpr NumberRange kByteRange{0, 255};

// Lenient hex reader used for every hex text: page hex fields, hex sub-fields,
// the recognizer and the settings file. There is no validation: every
// character has a digit value (code - 48 up to '@', code - 55 above it), so
// 'G' reads as 16 and an inner blank as -16 times its weight. A term that
// would carry the sum out of `range` is skipped and the walk goes on to the
// left. Blanks around the text are ignored; a text of more than 255
// characters reads as 0. UTF-8 text is taken a character at a time, in the
// Windows-1252 code page; a character that it lacks reads as '?'.
std::int64_t hexToNumber(std::string_view text, NumberRange range);

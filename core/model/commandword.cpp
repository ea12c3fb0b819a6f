#include "commandword.h"

std::string formatHex(std::int64_t value, int width)
{
    static const char digits[] = "0123456789ABCDEF";
    // Two's complement view, so a negative value shows its low digits as a
    // 64-bit register would; callers pass words and sub-fields, never negatives.
    auto bits = static_cast<std::uint64_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), digits[bits & 0xFu]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    else if (width >= 0 && static_cast<int>(text.size()) > width)
        text.erase(0, text.size() - static_cast<std::size_t>(width));
    return text;
}

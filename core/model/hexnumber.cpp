#include "hexnumber.h"

#include <array>
#include <cstddef>

namespace {

// The characters of Windows-1252 at 0x80..0x9F, by their Unicode code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The single-byte code of a code point; '?' where the code page has none.
int singleByteCode(char32_t point)
{
    if (point <= 0xFF)
        return static_cast<int>(point);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == point)
            return 0x80 + i;
    return '?';
}

// Upper case in the single-byte code page: a-z, the accented small letters,
// and the few small letters that Windows-1252 keeps at 0x9A..0xFF.
int upperCase(int code)
{
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
        return code - 32;
    switch (code) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return code;
    }
}

// Decodes UTF-8 into single-byte character codes and hands each code to
// `use`. A malformed byte stands for itself, so text that is not UTF-8 still
// reads one code per byte.
template <typename Use>
void forEachSingleByteCode(std::string_view text, Use use)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0u) == 0x80u;
            point = (point << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            use(static_cast<int>(lead));
            ++i;
            continue;
        }
        use(singleByteCode(point));
        i += static_cast<std::size_t>(length);
    }
}

constexpr std::size_t kMaxLength = 255;

} // namespace

std::int64_t hexToNumber(std::string_view text, NumberRange range)
{
    // First measure the text without the blanks around it, so that a text that
    // reads as 0 for its length is never held in decoded form.
    std::size_t count = 0;
    std::size_t leadingBlanks = 0;
    std::size_t trailingBlanks = 0;
    forEachSingleByteCode(text, [&](int code) {
        if (code == ' ') {
            if (leadingBlanks == count)
                ++leadingBlanks;
            ++trailingBlanks;
        } else {
            trailingBlanks = 0;
        }
        ++count;
    });
    const std::size_t first = leadingBlanks;
    const std::size_t last = leadingBlanks == count ? count : count - trailingBlanks;
    const std::size_t length = last - first;
    if (length > kMaxLength)
        return 0;

    std::array<int, kMaxLength> codes{};
    std::size_t index = 0;
    forEachSingleByteCode(text, [&](int code) {
        if (index >= first && index < last)
            codes[index - first] = code;
        ++index;
    });

    std::int64_t result = 0;
    std::int64_t weight = 1;
    for (std::size_t position = 0; position < length; ++position) {
        const int code = upperCase(codes[length - 1 - position]);
        const std::int64_t digit = code <= 64 ? code - 48 : code - 55;
        // From 16^8 on, any non-zero term is at least 2^32 away from zero and
        // carries every sum out of a range no wider than 32 bits: it is skipped,
        // and the weight is never computed.
        if (position < 8) {
            const std::int64_t sum = result + digit * weight;
            if (sum >= range.low && sum <= range.high)
                result = sum;
            weight *= 16;
        }
    }
    return result;
}

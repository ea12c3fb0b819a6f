#include "hexnumber.h"

#include "textencoding.h"

#include <array>
#include <cstddef>

namespace {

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

// Decodes UTF-8 into Windows-1252 codes and hands each code to `use`; a
// character that the code page lacks is '?'. Only the shape of a sequence is
// checked, and a byte that starts none stands for itself, so that text that
// is not UTF-8 still reads one code per byte.
template <typename Use>
void forEachSingleByteCode(std::string_view text, Use use)
{
    forEachUtf8Character(text, Utf8Check::Shape, [&](const Utf8Character& character) {
        use(static_cast<int>(unicodeToWindows1252(character.point).value_or('?')));
    });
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

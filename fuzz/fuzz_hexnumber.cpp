// The lenient hex reader: whatever the text, the value stays inside the range
// it was read for; blanks around the text and the case of ASCII letters do not
// matter; a plain hex number that fits the range reads as itself.

#include "fuzzinput.h"
#include "hexnumber.h"
#include "textencoding.h"

#include <algorithm>
#include <charconv>

namespace {

NumberRange pickRange(FuzzInput& in)
{
    switch (in.below(4)) {
    case 0:
        return kSigned32Range;
    case 1:
        return kSigned16Range;
    case 2:
        return kByteRange;
    default: {
        // Any range around 0 no wider than the places that read hex text.
        const std::uint64_t bits = in.u64();
        const auto low = -static_cast<std::int64_t>(bits % 0x80000001u);
        const auto high = static_cast<std::int64_t>((bits >> 32) % 0x80000000u);
        return {low, high};
    }
    }
}

std::string describe(std::string_view text, NumberRange range, std::int64_t value)
{
    return "text " + visible(text) + " range " + std::to_string(range.low) + ".." + std::to_string(range.high) +
           " read " + std::to_string(value);
}

std::string withCase(std::string_view text, bool upper)
{
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const NumberRange range = pickRange(in);
    const std::string_view text = in.rest();

    const std::int64_t value = hexToNumber(text, range);
    FUZZ_CHECK(value >= range.low && value <= range.high, describe(text, range, value));

    // Blanks around the text are ignored.
    const std::string padded = "  " + std::string(text) + " ";
    FUZZ_CHECK(hexToNumber(padded, range) == value, describe(padded, range, hexToNumber(padded, range)));

    // ASCII letters read the same in either case ('g' as 'G', 'x' as 'X').
    if (isAscii(text)) {
        const std::string upper = withCase(text, true);
        const std::string lower = withCase(text, false);
        FUZZ_CHECK(hexToNumber(upper, range) == value, describe(upper, range, hexToNumber(upper, range)));
        FUZZ_CHECK(hexToNumber(lower, range) == value, describe(lower, range, hexToNumber(lower, range)));
    }

    // A plain hex number (hex digits only, at most 255 of them) whose value
    // fits the range: every partial sum is at most the whole, so no term is
    // skipped and the text reads as its value.
    const bool plainHex = !text.empty() && text.size() <= 255 &&
                          std::all_of(text.begin(), text.end(), [](char c) {
                              return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
                          });
    if (plainHex) {
        std::uint64_t exact = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), exact, 16);
        if (parsed.ec == std::errc() && exact <= static_cast<std::uint64_t>(range.high))
            FUZZ_CHECK(value == static_cast<std::int64_t>(exact), describe(text, range, value));
    }

    // A text longer than 255 characters reads as 0, however it starts.
    if (text.size() <= 600 && isAscii(text)) {
        const std::string longText = std::string(256, '1') + std::string(text);
        FUZZ_CHECK(hexToNumber(longText, range) == 0, describe(longText, range, hexToNumber(longText, range)));
    }
    return 0;
}

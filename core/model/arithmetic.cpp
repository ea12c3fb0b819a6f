#include "arithmetic.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace Arithmetic {

namespace {

std::string formatFifteenDigits(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");

    // %.15g, but independent of the C locale that the toolkit may have set.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);

    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }

    // Split into digits and the decimal exponent, then place the point anew.
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        exponent = std::stoi(text.substr(e + 1));
        text.erase(e);
    }
    std::string digits;
    int pointAt = static_cast<int>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.')
            pointAt = static_cast<int>(i);
        else
            digits += text[i];
    }
    pointAt += exponent;

    // Strip leading zeros of the digit string, moving the point accordingly.
    while (digits.size() > 1 && digits[0] == '0') {
        digits.erase(0, 1);
        --pointAt;
    }
    if (digits == "0")
        return "0";

    std::string integerPart;
    std::string fraction;
    if (pointAt <= 0) {
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<int>(digits.size())) {
        integerPart = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        integerPart = digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string out = negative ? "-" : "";
    out += integerPart;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

} // namespace

std::string shortestDecimal(double value)
{
    // A page shows the same few values again on every rewrite of its
    // captions (a band's AFC limits after any change of the page), and
    // formatting is the dearest step of a caption: the last texts made are
    // kept, each in a slot picked by the value's bits.
    struct Slot {
        std::uint64_t bits = 0;
        bool used = false;
        std::string text;
    };
    thread_local std::array<Slot, 16> memo;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Slot& slot = memo[(bits ^ (bits >> 29) ^ (bits >> 47)) & 15];
    if (!slot.used || slot.bits != bits) {
        slot.text = formatFifteenDigits(value);
        slot.bits = bits;
        slot.used = true;
    }
    return slot.text;
}

double leadingNumber(std::string_view text)
{
    std::size_t end = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroBeforePoint = false;
    while (end < text.size()) {
        const char c = text[end];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (!seenPoint && c != '0')
                nonZeroBeforePoint = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++end;
    }
    if (!seenDigit)
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range)
        return nonZeroBeforePoint ? HUGE_VAL : 0.0;
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

double roundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode, which is to-nearest-even
    // unless somebody changed it; std::round would round ties away from zero.
    return std::nearbyint(value);
}

Rounded roundIntoRange(double value, std::int64_t low, std::int64_t high)
{
    if (std::isnan(value))
        return {Bound::Below, low};
    const double rounded = roundHalfEven(value);
    // Only values in -2^63..2^63 (exclusive) fit a 64-bit integer: check
    // those limits, which doubles hold exactly, before converting. The bounds
    // are compared as integers afterwards, since near 2^63 a bound need not
    // have a double of its own and would convert to a neighbour.
    if (rounded < -0x1p63)
        return {Bound::Below, low};
    if (rounded >= 0x1p63)
        return {Bound::Above, high};
    const auto integer = static_cast<std::int64_t>(rounded);
    if (integer < low)
        return {Bound::Below, low};
    if (integer > high)
        return {Bound::Above, high};
    return {Bound::Inside, integer};
}

} // namespace Arithmetic

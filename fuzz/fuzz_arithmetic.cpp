// The number texts: the shortest decimal form keeps its promises of form and
// reads back to the same value where it shows all the digits there are; the
// leading number stops at the first character that cannot continue it; the
// rounding into a register's range agrees with exact integer arithmetic.

#include "arithmetic.h"
#include "fuzzinput.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

double doubleOf(std::uint64_t bits)
{
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string show(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The value of %.15g read back: the double nearest to a decimal of at most
// 15 significant digits, which the shortest decimal form shows exactly. Near
// the largest double the 15 digits may round beyond it: then no double is
// promised and the value is not a number.
double toFifteenDigits(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    double back = 0;
    if (std::from_chars(buffer, end, back).ec != std::errc())
        return std::nan("");
    return back;
}

void checkShortestDecimal(double value)
{
    const std::string text = Arithmetic::shortestDecimal(value);
    const std::string detail = "value " + show(value) + " text " + visible(text);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NaN", detail);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value > 0 ? "Infinity" : "-Infinity"), detail);
        return;
    }
    FUZZ_CHECK(!text.empty(), detail);
    const bool negative = text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    FUZZ_CHECK(!body.empty(), detail);

    // Form: digits with at most one point, no exponent, no trailing zeros
    // after a point, no point at the end, no "0" before the point.
    std::size_t points = 0;
    for (char c : body)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c == '.' && ++points == 1), detail);
    const auto point = body.find('.');
    if (point != std::string::npos) {
        FUZZ_CHECK(body.back() != '0' && body.back() != '.', detail);
        FUZZ_CHECK(point != 1 || body[0] != '0', detail);
    }
    FUZZ_CHECK(body.size() == 1 || body[0] != '0', detail);
    FUZZ_CHECK(body != "0" || !negative, detail);

    // At most 15 significant digits.
    std::string digits;
    for (char c : body)
        if (c != '.')
            digits += c;
    const auto firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant != std::string::npos) {
        const auto lastSignificant = digits.find_last_not_of('0');
        FUZZ_CHECK(lastSignificant - firstSignificant + 1 <= 15, detail);
    }

    // The sign agrees with the value; a value of 15 digits reads back exactly.
    FUZZ_CHECK(negative == (value < 0 && body != "0"), detail);
    const double back = Arithmetic::leadingNumber(body);
    const double shown = toFifteenDigits(value);
    if (shown == value)
        FUZZ_CHECK(back == std::fabs(value), detail + " reads back as " + show(back));
    else if (!std::isnan(shown))
        FUZZ_CHECK(back == std::fabs(shown), detail + " reads back as " + show(back));
}

void checkLeadingNumber(std::string_view text, std::string_view tail)
{
    const double value = Arithmetic::leadingNumber(text);
    const std::string detail = "text " + visible(text) + " reads " + show(value);
    FUZZ_CHECK(!std::isnan(value) && value >= 0, detail);
    // What follows a character that cannot continue the number does not count.
    const std::string longer = std::string(text) + "x" + std::string(tail);
    FUZZ_CHECK(Arithmetic::leadingNumber(longer) == value, detail + "; " + visible(longer) + " reads " +
                                                                 show(Arithmetic::leadingNumber(longer)));
    // Only digits and a point make a number: a text starting otherwise reads as 0.
    if (!text.empty() && !(text[0] >= '0' && text[0] <= '9') && text[0] != '.')
        FUZZ_CHECK(value == 0, detail);
}

void checkRounding(double value, std::int64_t low, std::int64_t high)
{
    const Arithmetic::Rounded r = Arithmetic::roundIntoRange(value, low, high);
    const std::string detail = "value " + show(value) + " range " + std::to_string(low) + ".." + std::to_string(high) +
                               " gives " + std::to_string(r.value);
    // long double holds every 64-bit integer exactly on this platform's 80-bit
    // format; where it does not, the comparisons below are skipped.
    constexpr bool exact = std::numeric_limits<long double>::digits >= 64;
    if (std::isnan(value)) {
        FUZZ_CHECK(r.bound == Arithmetic::Bound::Below && r.value == low, detail);
        return;
    }
    const double rounded = Arithmetic::roundHalfEven(value);
    if (std::isfinite(value)) {
        FUZZ_CHECK(rounded == std::floor(rounded), detail);
        const double distance = std::fabs(rounded - value);
        FUZZ_CHECK(distance <= 0.5, detail);
        if (distance == 0.5)
            FUZZ_CHECK(std::fmod(rounded, 2.0) == 0, detail + " (a tie rounds to even)");
    }
    switch (r.bound) {
    case Arithmetic::Bound::Inside:
        FUZZ_CHECK(r.value >= low && r.value <= high, detail);
        if (exact)
            FUZZ_CHECK(static_cast<long double>(r.value) == static_cast<long double>(rounded), detail);
        break;
    case Arithmetic::Bound::Below:
        FUZZ_CHECK(r.value == low, detail);
        if (exact)
            FUZZ_CHECK(static_cast<long double>(rounded) < static_cast<long double>(low), detail);
        break;
    case Arithmetic::Bound::Above:
        FUZZ_CHECK(r.value == high, detail);
        if (exact)
            FUZZ_CHECK(static_cast<long double>(rounded) > static_cast<long double>(high), detail);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    switch (in.below(3)) {
    case 0: {
        // A double from its bits, and the same double as a value of 15 digits.
        const double value = doubleOf(in.u64());
        checkShortestDecimal(value);
        checkShortestDecimal(toFifteenDigits(value));
        break;
    }
    case 1: {
        const std::string tail = in.bytes(8);
        const std::string_view text = in.rest();
        checkLeadingNumber(text, tail);
        // A number read from text, shown again: the form's promises hold.
        checkShortestDecimal(Arithmetic::leadingNumber(text));
        break;
    }
    default: {
        const std::int64_t a = static_cast<std::int64_t>(in.u64());
        const std::int64_t b = static_cast<std::int64_t>(in.u64());
        const bool small = in.byte() & 1;
        // Register fields are narrow; also try ranges anywhere in 64 bits.
        const std::int64_t low = small ? (a % 70000) : a;
        const std::int64_t high = small ? (b % 70000) : b;
        const std::string number = in.bytes(24);
        const double value = in.byte() & 1 ? Arithmetic::leadingNumber(number) : doubleOf(in.u64());
        checkRounding(value, std::min(low, high), std::max(low, high));
        checkRounding(-value, std::min(low, high), std::max(low, high));
        break;
    }
    }
    return 0;
}

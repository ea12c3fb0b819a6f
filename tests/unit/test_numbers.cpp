// Number texts: the lenient hex reader, the hex writers and the decimal
// forms of physical values.

#include "arithmetic.h"
#include "commandword.h"
#include "hexnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Arithmetic::Bound;

const char* boundName(Bound bound)
{
    switch (bound) {
    case Bound::Inside:
        return "Inside";
    case Bound::Below:
        return "Below";
    case Bound::Above:
        return "Above";
    }
    return "?";
}

// ---------------------------------------------------------------------------
// hexToNumber

struct HexCase {
    const char* name;
    std::string text;
    NumberRange range;
    std::int64_t expected;
};

std::string rangeName(NumberRange range)
{
    return std::to_string(range.low) + ".." + std::to_string(range.high);
}

void expectHexCases(const std::vector<HexCase>& cases)
{
    for (const HexCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\" into " + rangeName(c.range));
        EXPECT_EQ(hexToNumber(c.text, c.range), c.expected);
    }
}

TEST(HexToNumber, ReadsWordsWhateverTheCaseAndSurroundingBlanks)
{
    expectHexCases({
        {"upper case", "E196", kSigned32Range, 0xE196},
        {"blanks around", "  E196   ", kSigned32Range, 0xE196},
        {"lower case", "e196", kSigned32Range, 0xE196},
        {"mixed case with blanks", " eF01 ", kSigned32Range, 0xEF01},
        {"single digit", "7", kSigned32Range, 7},
        {"leading zeros", "000A", kSigned32Range, 10},
        {"three-digit field", "680", kSigned16Range, 0x680},
        {"byte field", "d4", kByteRange, 0xD4},
    });
}

TEST(HexToNumber, EmptyOrBlankTextReadsAsZero)
{
    expectHexCases({
        {"empty", "", kSigned32Range, 0},
        {"one blank", " ", kSigned32Range, 0},
        {"only blanks", "      ", kByteRange, 0},
    });
}

TEST(HexToNumber, EveryCharacterHasADigitValue)
{
    // Up to '@' a character is worth its code minus 48, above it its code
    // minus 55; only the letters a to z are turned into capitals first.
    expectHexCases({
        {"slash, just below the digits", "/", kSigned32Range, -1},
        {"zero", "0", kSigned32Range, 0},
        {"nine", "9", kSigned32Range, 9},
        {"colon, just above the digits", ":", kSigned32Range, 10},
        {"at sign, last code of the lower rule", "@", kSigned32Range, 16},
        {"A, first code of the upper rule", "A", kSigned32Range, 10},
        {"F", "F", kSigned32Range, 15},
        {"G", "G", kSigned32Range, 16},
        {"lower-case g becomes G", "g", kSigned32Range, 16},
        {"Z", "Z", kSigned32Range, 35},
        {"lower-case z becomes Z", "z", kSigned32Range, 35},
        {"bracket after Z", "[", kSigned32Range, 36},
        {"backquote before a is not a letter", "`", kSigned32Range, 41},
        {"brace after z is not a letter", "{", kSigned32Range, 68},
        {"tilde", "~", kSigned32Range, 71},
        {"delete", "\x7F", kSigned32Range, 72},
        {"NUL character", std::string(1, '\0'), kSigned32Range, -48},
        {"blank inside the text", "8 08", kSigned32Range, 28680},
        {"blank inside, both terms kept", "1 1", kSigned32Range, 1 - 16 * 16 + 256},
        {"a tab is no blank and is not trimmed", "\t1", kSigned32Range, 1 + (9 - 48) * 16},
    });
}

TEST(HexToNumber, SkipsTermsThatWouldLeaveTheRange)
{
    expectHexCases({
        {"largest 32-bit value", "7FFFFFFF", kSigned32Range, 2147483647},
        {"leading F of eight is skipped", "FFFFFFFF", kSigned32Range, 268435455},
        {"leading 8 of eight is skipped", "80000000", kSigned32Range, 0},
        {"only the out-of-range term is dropped", "F7FFFFFF", kSigned32Range, 0x07FFFFFF},
        {"ninth digit cannot fit", "1FFFFFFFF", kSigned32Range, 268435455},
        {"zeros in high places add nothing", "000000000000001", kSigned32Range, 1},
        {"negative term reaching the lower bound", "(0000000", kSigned32Range, -2147483648LL},
        {"negative term past the lower bound", "'0000000", kSigned32Range, 0},
        {"blank in the ninth place", "1 00000001", kSigned32Range, 1},
        {"byte: term of the leading 1 skipped", "1FF", kByteRange, 255},
        {"byte: largest", "FF", kByteRange, 255},
        {"byte: 256 does not fit", "100", kByteRange, 0},
        {"byte: negative term skipped, walk goes on", "F/", kByteRange, 240},
        {"byte: same text in 32 bits keeps the term", "F/", kSigned32Range, 239},
        {"byte: inner blank skipped", "8 08", kByteRange, 8},
        {"16 bits: largest", "7FFF", kSigned16Range, 32767},
        {"16 bits: 8000 does not fit", "8000", kSigned16Range, 0},
        {"16 bits: lower bound", "(000", kSigned16Range, -32768},
    });
}

TEST(HexToNumber, TextsLongerThan255CharactersReadAsZero)
{
    const std::string longest = std::string(254, '0') + "1";
    const std::string tooLong = std::string(255, '0') + "1";
    ASSERT_EQ(longest.size(), 255u);
    ASSERT_EQ(tooLong.size(), 256u);
    expectHexCases({
        {"255 characters", longest, kSigned32Range, 1},
        {"256 characters", tooLong, kSigned32Range, 0},
        {"blanks around do not count", "  " + longest + "  ", kSigned32Range, 1},
        {"255 F digits", std::string(255, 'F'), kSigned32Range, 268435455},
        {"256 F digits", std::string(256, 'F'), kSigned32Range, 0},
    });
}

TEST(HexToNumber, NonAsciiTextReadsACodeAPointAtATime)
{
    // The degree sign is one character (code 176) in two UTF-8 bytes, so 200 of
    // them are a text of 200 characters, not 400; the six low places fit.
    std::string degrees;
    for (int i = 0; i < 200; ++i)
        degrees += "\xC2\xB0";
    expectHexCases({
        {"degree sign", "\xC2\xB0", kSigned32Range, 176 - 55},
        {"multiplication sign", "\xC3\x97", kSigned32Range, 0xD7 - 55},
        {"character beyond the code page reads as '?'", "\xE4\xB8\xAD", kSigned32Range, '?' - 48},
        {"character beyond 16 bits reads as '?'", "\xF0\x9F\x98\x80", kSigned32Range, '?' - 48},
        {"200 two-byte characters", degrees, kSigned32Range, 121 * 0x111111},
        {"stray byte stands for itself, upper-cased (y-diaeresis)", "\xFF", kSigned32Range, 0x9F - 55},
        {"accented small letter is upper-cased (e-acute)", "\xC3\xA9", kSigned32Range, 0xC9 - 55},
        {"division sign is no letter", "\xC3\xB7", kSigned32Range, 0xF7 - 55},
        {"euro sign has its Windows-1252 code", "\xE2\x82\xAC", kSigned32Range, 0x80 - 55},
        {"cut-off lead byte does not swallow the next", "\xC3" "A", kSigned32Range, (0xC3 - 55) * 16 + 10},
        {"cut-off lead at the end, read as a-circumflex and upper-cased", "1\xE2\x82", kSigned32Range, (0x82 - 55) + (0xC2 - 55) * 16 + 256},
    });
}

TEST(HexToNumber, ResultStaysInItsRangeForEveryTwoByteText)
{
    // Every pair of bytes, alone and behind the lead byte of a longer UTF-8
    // sequence, so malformed and cut-off sequences are all walked.
    const std::vector<std::string> prefixes = {"", "\xE2", "\xF0\x9F", "F", " 8"};
    const NumberRange ranges[] = {kByteRange, kSigned16Range, kSigned32Range};
    int outside = 0;
    for (const std::string& prefix : prefixes) {
        for (int first = 0; first < 256; ++first) {
            for (int second = 0; second < 256; ++second) {
                std::string text = prefix;
                text += static_cast<char>(first);
                text += static_cast<char>(second);
                for (const NumberRange& range : ranges) {
                    const std::int64_t value = hexToNumber(text, range);
                    if ((value < range.low || value > range.high) && ++outside <= 5)
                        ADD_FAILURE() << "bytes " << first << "," << second << " behind \"" << prefix << "\" read as "
                                      << value << ", outside " << rangeName(range);
                }
            }
        }
    }
    EXPECT_EQ(outside, 0);
}

// ---------------------------------------------------------------------------
// formatHex and formatWord

TEST(FormatHex, PadsAndCutsToTheWidth)
{
    struct Case {
        std::int64_t value;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {10, 2, "0A"},       {10, 4, "000A"},     {0x1234, 2, "34"},   {0x1C623, 4, "C623"},
        {0, 1, "0"},         {0, 4, "0000"},      {15, 1, "F"},        {16, 1, "0"},
        {0xABC, 3, "ABC"},   {0x7B, 3, "07B"},    {0xabcdef, 6, "ABCDEF"},
        {0x12345678, 8, "12345678"},              {1, 8, "00000001"},  {0xFFFF, 4, "FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("formatHex(" + std::to_string(c.value) + ", " + std::to_string(c.width) + ")");
        EXPECT_EQ(formatHex(c.value, c.width), c.expected);
    }
}

TEST(FormatHex, WordsAreFourUpperCaseDigits)
{
    EXPECT_EQ(formatWord(0xE196), "E196");
    EXPECT_EQ(formatWord(10), "000A");
    EXPECT_EQ(formatWord(0x8208), "8208");
    EXPECT_EQ(formatWord(0), "0000");
    EXPECT_EQ(formatWord(0xFFFF), "FFFF");
}

TEST(FormatHex, EveryWordAndSubFieldReadsBackToItsValue)
{
    int failures = 0;
    for (int w = 0; w <= 0xFFFF; ++w) {
        const std::string text = formatWord(static_cast<CommandWord>(w));
        const bool wellFormed =
            text.size() == 4 && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
        if ((!wellFormed || hexToNumber(text, kSigned32Range) != w) && ++failures <= 5)
            ADD_FAILURE() << "word " << w << " is shown as \"" << text << "\"";
    }
    for (int v = 0; v <= 0xFFF; ++v) {
        const std::string text = formatHex(v, 3);
        if ((text.size() != 3 || hexToNumber(text, kSigned16Range) != v) && ++failures <= 10)
            ADD_FAILURE() << "three-digit field " << v << " is shown as \"" << text << "\"";
    }
    for (int v = 0; v <= 0xFF; ++v) {
        const std::string text = formatHex(v, 2);
        if ((text.size() != 2 || hexToNumber(text, kByteRange) != v) && ++failures <= 15)
            ADD_FAILURE() << "byte field " << v << " is shown as \"" << text << "\"";
    }
    for (int v = 0; v <= 0xF; ++v) {
        const std::string text = formatHex(v, 1);
        if ((text.size() != 1 || hexToNumber(text, kByteRange) != v) && ++failures <= 20)
            ADD_FAILURE() << "one-digit field " << v << " is shown as \"" << text << "\"";
    }
    EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------------------
// Arithmetic::shortestDecimal

TEST(ShortestDecimal, FifteenDigitsWithoutExponentOrRedundantZeros)
{
    struct Case {
        const char* name;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"bit rate of r = 35", 344.82758620689657 / 36, "9.57854406130268"},
        {"below 1 has no leading zero", 0.598659003831418, ".598659003831418"},
        {"negative below 1", -0.5, "-.5"},
        {"half", 0.5, ".5"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"whole number", 1664.0, "1664"},
        {"zeros of a whole number stay", 300.0, "300"},
        {"ten", 10.0, "10"},
        {"negative whole number", -3.0, "-3"},
        {"large whole number without exponent", 1e20, "100000000000000000000"},
        {"1e15", 1e15, "1000000000000000"},
        {"beyond 15 digits is rounded", 123456789012345678.0, "123456789012346000"},
        {"rounding carries into a new digit", 999999999999999.9, "1000000000000000"},
        {"small value without exponent", 1e-5, ".00001"},
        {"small value with two digits", 1.5e-7, ".00000015"},
        {"very small value", 2.5e-10, ".00000000025"},
        {"negative small value rounded", -0.000123456789012345678, "-.000123456789012346"},
        {"frequency", 430.24, "430.24"},
        {"zero inside the fraction", 1000.0001, "1000.0001"},
        {"eight digits before the point", 12345678.9, "12345678.9"},
        {"one third", 1.0 / 3, ".333333333333333"},
        {"two thirds rounds up", 2.0 / 3, ".666666666666667"},
        {"binary noise disappears", 0.1 + 0.2, ".3"},
    };
    // Texts already made are kept for the values formatted again: the table
    // goes forward, backward and forward again, each value after others that
    // share its place among the kept ones.
    const std::size_t count = std::size(cases);
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const Case& c = cases[pass == 1 ? count - 1 - i : i];
            SCOPED_TRACE(std::string(c.name) + ", pass " + std::to_string(pass));
            EXPECT_EQ(Arithmetic::shortestDecimal(c.value), c.expected);
        }
    }
}

TEST(ShortestDecimal, ShownValuesReadBackUnchanged)
{
    // A value with few digits, shown and typed back, is the same double.
    int failures = 0;
    for (int i = 0; i <= 200000; ++i) {
        const double value = i / 100.0;
        const std::string text = Arithmetic::shortestDecimal(value);
        if (Arithmetic::leadingNumber(text) != value && ++failures <= 5)
            ADD_FAILURE() << i << "/100 is shown as \"" << text << "\"";
    }
    EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------------------
// Arithmetic::leadingNumber

TEST(LeadingNumber, ReadsDigitsWithAtMostOnePoint)
{
    struct Case {
        const char* name;
        std::string text;
        double expected;
    };
    const std::string digits400 = std::string("1").append(399, '0');
    const std::vector<Case> cases = {
        {"frequency", "433.92", 433.92},
        {"second point ends the number", "12.3.4", 12.3},
        {"point alone", ".", 0.0},
        {"empty text", "", 0.0},
        {"letters only", "abc", 0.0},
        {"letters after the number", "5abc", 5.0},
        {"no digit before the point", ".5", 0.5},
        {"point at the end", "5.", 5.0},
        {"leading zeros", "007", 7.0},
        {"no exponent", "1e5", 1.0},
        {"comma ends the number", "1,5", 1.0},
        {"two points first", "..5", 0.0},
        {"two points inside", "5..3", 5.0},
        {"zero with fraction", "0.000", 0.0},
        {"fifteen digits", "9.57854406130268", 9.57854406130268},
        {"more digits than a double holds", "123456789012345678901234567890", 123456789012345678901234567890.0},
        {"largest power of ten a double holds", std::string("1").append(308, '0'), 1e308},
        {"400 leading zeros", std::string(399, '0') + "1", 1.0},
        {"400 digits", digits400, std::numeric_limits<double>::infinity()},
        {"400 digits and a fraction", digits400 + ".5", std::numeric_limits<double>::infinity()},
        {"too small to hold", std::string("0.").append(400, '0').append("1"), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text.substr(0, 40) + "\"");
        EXPECT_EQ(Arithmetic::leadingNumber(c.text), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Arithmetic::roundHalfEven and roundIntoRange

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {2.5, 2.0},   {3.5, 4.0},    {0.5, 0.0},    {1.5, 2.0},
        {-1.5, -2.0}, {-2.5, -2.0},  {-3.5, -4.0},  {2.45, 2.0},
        {2.5000000000000004, 3.0},   {2.4999999999999996, 2.0},
        {0.49999999999999994, 0.0},  {1568.4, 1568.0},
        {4503599627370497.0, 4503599627370497.0}, {1e300, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(Arithmetic::roundHalfEven(c.value), c.expected);
    }
}

TEST(RoundHalfEven, KeepsSignOfZeroAndNonFiniteValues)
{
    const double minusHalf = Arithmetic::roundHalfEven(-0.5);
    EXPECT_EQ(minusHalf, 0.0);
    EXPECT_TRUE(std::signbit(minusHalf));
    EXPECT_FALSE(std::signbit(Arithmetic::roundHalfEven(0.5)));

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Arithmetic::roundHalfEven(inf), inf);
    EXPECT_EQ(Arithmetic::roundHalfEven(-inf), -inf);
    EXPECT_TRUE(std::isnan(Arithmetic::roundHalfEven(std::nan(""))));
}

struct RoundCase {
    const char* name;
    double value;
    std::int64_t low;
    std::int64_t high;
    Bound bound;
    std::int64_t expected;
};

template <std::size_t N>
void expectRounding(const RoundCase (&cases)[N])
{
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Arithmetic::Rounded rounded = Arithmetic::roundIntoRange(c.value, c.low, c.high);
        EXPECT_STREQ(boundName(rounded.bound), boundName(c.bound));
        EXPECT_EQ(rounded.value, c.expected);
    }
}

TEST(RoundIntoRange, ClampsAndSaysWhichBound)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const RoundCase cases[] = {
        {"inside", 1568.4, 96, 3903, Bound::Inside, 1568},
        {"lower bound", 96.0, 96, 3903, Bound::Inside, 96},
        {"upper bound", 3903.0, 96, 3903, Bound::Inside, 3903},
        {"tie rounds up onto the lower bound", 95.5, 96, 3903, Bound::Inside, 96},
        {"just below", 95.49, 96, 3903, Bound::Below, 96},
        {"tie rounds up past the upper bound", 3903.5, 96, 3903, Bound::Above, 3903},
        {"tie rounds down inside", 3902.5, 96, 3903, Bound::Inside, 3902},
        {"minus half rounds to zero", -0.5, 0, 255, Bound::Inside, 0},
        {"below zero", -0.6, 0, 255, Bound::Below, 0},
        {"not a number", std::nan(""), 0, 255, Bound::Below, 0},
        {"infinity", inf, 0, 255, Bound::Above, 255},
        {"minus infinity", -inf, 0, 255, Bound::Below, 0},
        {"huge", 1e300, 96, 3903, Bound::Above, 3903},
        {"huge negative", -1e300, 96, 3903, Bound::Below, 96},
        {"top of 32 bits", 2147483647.4, -2147483648LL, 2147483647, Bound::Inside, 2147483647},
        {"past 32 bits", 2147483648.0, -2147483648LL, 2147483647, Bound::Above, 2147483647},
        {"bottom of 32 bits by a tie", -2147483648.5, -2147483648LL, 2147483647, Bound::Inside, -2147483648LL},
    };
    expectRounding(cases);
}

TEST(RoundIntoRange, ChecksTheFullSixtyFourBitRangeBeforeConverting)
{
    // The largest 64-bit integer has no double: it converts to 2^63, which is
    // already past it and must not be converted back.
    constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const RoundCase cases[] = {
        {"huge", 1e300, min64, max64, Bound::Above, max64},
        {"-2^63 is the bottom", -0x1p63, min64, max64, Bound::Inside, min64},
        {"2^63 is past the top", 0x1p63, min64, max64, Bound::Above, max64},
    };
    expectRounding(cases);
}

TEST(RoundIntoRange, ComparesWithBoundsThatNoDoubleHolds)
{
    // Near 2^63 doubles lie 1024 apart: a bound between two of them converts
    // to its nearest double, which may be on the wrong side of the value.
    constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    const std::int64_t lowNear = min64 + 246;             // converts to -2^63
    const std::int64_t highNear = 9223372036854774700LL;   // converts to 2^63 - 1024
    const RoundCase cases[] = {
        {"-2^63 below a bound that converts to it", -0x1p63, lowNear, 0, Bound::Below, lowNear},
        {"2^63 - 1024 above a bound that converts to it", 0x1p63 - 1024, 0, highNear, Bound::Above, highNear},
        {"the double just inside both", 0x1p63 - 2048, lowNear, highNear, Bound::Inside, 9223372036854773760LL},
    };
    expectRounding(cases);
}

} // namespace

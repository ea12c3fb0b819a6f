// The text encodings: UTF-8 decoded and encoded a character at a time, its
// UTF-16 lengths and cuts, and Windows-1252.

#include "textencoding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// How a test failure shows a decoded character.
static void PrintTo(const Utf8Character& c, std::ostream* out)
{
    *out << "{U+" << std::hex << static_cast<unsigned long>(c.point) << std::dec << ", " << c.length << ", "
         << (c.valid ? "valid" : "invalid") << "}";
}

namespace {

std::string hexBytes(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

// A byte that stands for itself.
Utf8Character itself(unsigned char byte)
{
    return {byte, 1, false};
}

// ---------------------------------------------------------------------------
// decodeUtf8

TEST(Utf8, DecodesOneCharacterUnderEitherCheck)
{
    const struct {
        const char* name;
        std::string bytes;
        Utf8Character wellFormed;
        Utf8Character shape;
    } cases[] = {
        {"ASCII letter", "A", {'A', 1, true}, {'A', 1, true}},
        {"NUL", std::string(1, '\0'), {0, 1, true}, {0, 1, true}},
        {"DEL, last one-byte point", "\x7F", {0x7F, 1, true}, {0x7F, 1, true}},
        {"U+0080, first two-byte point", "\xC2\x80", {0x80, 2, true}, {0x80, 2, true}},
        {"e-acute", "\xC3\xA9", {0xE9, 2, true}, {0xE9, 2, true}},
        {"U+07FF, last two-byte point", "\xDF\xBF", {0x7FF, 2, true}, {0x7FF, 2, true}},
        {"U+0800, first three-byte point", "\xE0\xA0\x80", {0x800, 3, true}, {0x800, 3, true}},
        {"euro sign", "\xE2\x82\xAC", {0x20AC, 3, true}, {0x20AC, 3, true}},
        {"U+D7FF, last before the surrogates", "\xED\x9F\xBF", {0xD7FF, 3, true}, {0xD7FF, 3, true}},
        {"U+E000, first after the surrogates", "\xEE\x80\x80", {0xE000, 3, true}, {0xE000, 3, true}},
        {"U+FFFF, last three-byte point", "\xEF\xBF\xBF", {0xFFFF, 3, true}, {0xFFFF, 3, true}},
        {"U+10000, first four-byte point", "\xF0\x90\x80\x80", {0x10000, 4, true}, {0x10000, 4, true}},
        {"emoji", "\xF0\x9F\x98\x80", {0x1F600, 4, true}, {0x1F600, 4, true}},
        {"U+10FFFF, last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF, 4, true}, {0x10FFFF, 4, true}},
        // Only the shape counts: these read as their value.
        {"overlong two-byte NUL", "\xC0\x80", itself(0xC0), {0, 2, true}},
        {"overlong two-byte slash", "\xC1\xAF", itself(0xC1), {0x6F, 2, true}},
        {"overlong three-byte U+07FF", "\xE0\x9F\xBF", itself(0xE0), {0x7FF, 3, true}},
        {"overlong four-byte U+FFFF", "\xF0\x8F\xBF\xBF", itself(0xF0), {0xFFFF, 4, true}},
        {"high surrogate", "\xED\xA0\x80", itself(0xED), {0xD800, 3, true}},
        {"low surrogate", "\xED\xBF\xBF", itself(0xED), {0xDFFF, 3, true}},
        {"U+110000, beyond the last", "\xF4\x90\x80\x80", itself(0xF4), {0x110000, 4, true}},
        {"lead byte F5", "\xF5\x80\x80\x80", itself(0xF5), {0x140000, 4, true}},
        {"lead byte F7, largest shape", "\xF7\xBF\xBF\xBF", itself(0xF7), {0x1FFFFF, 4, true}},
        // No sequence at all under either check.
        {"lead byte F8", "\xF8\x88\x80\x80\x80", itself(0xF8), itself(0xF8)},
        {"byte FF", "\xFF", itself(0xFF), itself(0xFF)},
        {"lone continuation byte", "\x80", itself(0x80), itself(0x80)},
        {"last continuation byte", "\xBF\x80", itself(0xBF), itself(0xBF)},
        {"two-byte sequence cut short", "\xC3", itself(0xC3), itself(0xC3)},
        {"three-byte sequence cut short", "\xE2\x82", itself(0xE2), itself(0xE2)},
        {"four-byte sequence cut short", "\xF0\x9F\x98", itself(0xF0), itself(0xF0)},
        {"ASCII where a continuation belongs", "\xC3" "A", itself(0xC3), itself(0xC3)},
        {"lead byte where a continuation belongs", "\xE2\x82\xE2\x82\xAC", itself(0xE2), itself(0xE2)},
        {"Windows-1252 e-acute before ASCII", "\xE9t\xE9", itself(0xE9), itself(0xE9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + hexBytes(c.bytes));
        EXPECT_EQ(decodeUtf8(c.bytes, 0, Utf8Check::WellFormed), c.wellFormed);
        EXPECT_EQ(decodeUtf8(c.bytes, 0, Utf8Check::Shape), c.shape);
        // The same bytes later in a text decode alike, and nothing after
        // them is taken in.
        const std::string inside = "ab" + c.bytes + "z";
        EXPECT_EQ(decodeUtf8(inside, 2, Utf8Check::WellFormed), c.wellFormed);
        EXPECT_EQ(decodeUtf8(inside, 2, Utf8Check::Shape), c.shape);
    }
}

TEST(Utf8, WalksAnyBytesOneCharacterAtATime)
{
    // Each byte that starts no sequence is a character of its own, and the
    // walk goes on with the next byte.
    const std::string text = "a\xC0\xAF\xE2\x82\xAC\x80\xED\xA0\x80\xE2\x82";
    const struct {
        Utf8Check check;
        std::vector<Utf8Character> characters;
    } cases[] = {
        {Utf8Check::WellFormed,
            {{'a', 1, true}, itself(0xC0), itself(0xAF), {0x20AC, 3, true}, itself(0x80), itself(0xED), itself(0xA0),
                itself(0x80), itself(0xE2), itself(0x82)}},
        {Utf8Check::Shape,
            {{'a', 1, true}, {0x2F, 2, true}, {0x20AC, 3, true}, itself(0x80), {0xD800, 3, true}, itself(0xE2),
                itself(0x82)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check == Utf8Check::WellFormed ? "well-formed" : "shape");
        std::vector<Utf8Character> seen;
        forEachUtf8Character(text, c.check, [&seen](const Utf8Character& character) { seen.push_back(character); });
        EXPECT_EQ(seen, c.characters);
    }
    std::size_t calls = 0;
    forEachUtf8Character("", Utf8Check::Shape, [&calls](const Utf8Character&) { ++calls; });
    EXPECT_EQ(calls, 0u);
}

// ---------------------------------------------------------------------------
// appendUtf8

TEST(Utf8, EncodesACodePointInItsShortestForm)
{
    const struct {
        char32_t point;
        std::string bytes;
    } cases[] = {
        {0, std::string(1, '\0')},
        {'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned long>(c.point));
        std::string out = "x";
        appendUtf8(out, c.point);
        EXPECT_EQ(out, "x" + c.bytes);
    }
}

TEST(Utf8, EveryCodePointDecodesAsItWasEncoded)
{
    for (char32_t point = 0; point <= 0x10FFFF; ++point) {
        if (point == 0xD800)
            point = 0xE000;
        std::string bytes;
        appendUtf8(bytes, point);
        const Utf8Character decoded = decodeUtf8(bytes, 0, Utf8Check::WellFormed);
        if (!(decoded == Utf8Character{point, bytes.size(), true}) || !isValidUtf8(bytes)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(point) << " as " << hexBytes(bytes);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// isValidUtf8, isAscii

TEST(Utf8, WholeTextIsValidOnlyWhenEveryCharacterIsWellFormed)
{
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "~Configuration:80D7", true},
        {"NUL inside", std::string("a\0b", 3), true},
        {"two-, three- and four-byte characters", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"last code point at the end", "ab\xF4\x8F\xBF\xBF", true},
        {"overlong form", "ab\xC0\x80" "cd", false},
        {"overlong three-byte form", "ab\xE0\x9F\xBF", false},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF" "ab", false},
        {"surrogate", "ab\xED\xA0\x80" "cd", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"sequence cut short at the end", "ab\xE2\x82", false},
        {"sequence cut short by ASCII", "\xE2\x82" "ab", false},
        {"lone continuation byte", "ab\x80", false},
        {"Windows-1252", "\x80 \xE9t\xE9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
    }
}

TEST(Utf8, AsciiHasNoByteWithTheHighBitSet)
{
    // The text is read eight bytes at a time, then byte by byte: a high byte
    // in either part counts.
    const std::string plain = "~Configuration:80D7\r\n~Key:";
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(plain));
    EXPECT_TRUE(isAscii(std::string("\0\x7F", 2)));
    for (std::size_t at = 0; at < plain.size(); ++at) {
        for (const char high : {'\x80', '\xFF', '\xC3'}) {
            std::string text = plain;
            text[at] = high;
            SCOPED_TRACE(hexBytes(text));
            EXPECT_FALSE(isAscii(text));
        }
    }
}

// ---------------------------------------------------------------------------
// Character boundaries

TEST(Utf8, ACharacterStartsAtItsLeadByte)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const struct {
        std::string text;
        std::size_t at;
        std::size_t start;
    } cases[] = {
        {text, 0, 0},
        {text, 1, 1},
        {text, 2, 1},
        {text, 3, 3},
        {text, 5, 3},
        {text, 6, 6},
        {text, 7, 6},
        {text, 9, 6},
        {text, 10, 10},
        // Continuation bytes without a lead byte: never before the start.
        {"\x80\x80\x80", 2, 0},
        {"\x80" "a\x80\x80", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.text) + "at " + std::to_string(c.at));
        EXPECT_EQ(utf8CharacterStart(c.text, c.at), c.start);
    }
}

TEST(Utf8, DropsTheLastCharacterWhole)
{
    const struct {
        const char* name;
        std::string text;
        std::string left;
    } cases[] = {
        {"empty", "", ""},
        {"one ASCII letter", "a", ""},
        {"ASCII", "80D7", "80D"},
        {"two-byte character", "a\xC3\xA9", "a"},
        {"three-byte character", "ab\xE2\x82\xAC", "ab"},
        {"four-byte character", "\xF0\x9F\x98\x80", ""},
        {"character before the last stays", "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9"},
        {"lone lead byte", "a\xE2", "a"},
        {"continuation bytes go with the byte before them", "ab\x80\x80", "a"},
        {"only continuation bytes", "\x80\x80", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        dropLastUtf8Character(text);
        EXPECT_EQ(text, c.left);
    }
}

// ---------------------------------------------------------------------------
// UTF-16 lengths

TEST(Utf16, LengthCountsUnitsOfTheWindowsFields)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t units;
    } cases[] = {
        {"empty", "", 0},
        {"ASCII", "80D7", 4},
        {"two-byte character", "\xC3\xA9", 1},
        {"three-byte character", "\xE2\x82\xAC", 1},
        {"four-byte character counts two", "\xF0\x9F\x98\x80", 2},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 6},
        // Bytes that are no UTF-8: each byte that is no continuation byte
        // counts, two from 0xF0 on.
        {"lone continuation byte", "a\x80", 1},
        {"Windows-1252 letters", "\xE9t\xE9", 3},
        {"lone lead byte F0 counts two", "\xF0", 2},
        {"byte FF counts two", "\xFF", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16Length(c.text), c.units);
    }
}

TEST(Utf16, TruncationKeepsWholeCharacters)
{
    const std::string mixed = "a\xC3\xA9\xF0\x9F\x98\x80z"; // a, e-acute, emoji (2 units), z
    const struct {
        std::string text;
        std::size_t limit;
        std::string kept;
    } cases[] = {
        {"", 0, ""},
        {"", 5, ""},
        {"80D7", 0, ""},
        {"80D7", 2, "80"},
        {"80D7", 4, "80D7"},
        {"80D7", 9, "80D7"},
        {mixed, 1, "a"},
        {mixed, 2, "a\xC3\xA9"},
        {mixed, 3, "a\xC3\xA9"}, // the emoji does not fit in one unit
        {mixed, 4, "a\xC3\xA9\xF0\x9F\x98\x80"},
        {mixed, 5, mixed},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        // Stray continuation bytes stay with the character before them.
        {"a\x80\x80" "b", 1, "a\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.text) + "to " + std::to_string(c.limit));
        const std::string_view kept = truncateToUtf16(c.text, c.limit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(utf16Length(kept), c.limit);
    }
}

// ---------------------------------------------------------------------------
// Windows-1252

TEST(Windows1252, TheBytes80To9FAreItsOwnCharacters)
{
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined: they stand for the
    // control character of the same code.
    const char32_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    };
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(windows1252ToUnicode(static_cast<unsigned char>(byte)), expected[byte - 0x80]);
    }
    // Every other byte is the code point of its value.
    for (const unsigned byte : {0x00u, 0x41u, 0x7Fu, 0xA0u, 0xE9u, 0xFFu})
        EXPECT_EQ(windows1252ToUnicode(static_cast<unsigned char>(byte)), byte);
}

TEST(Windows1252, EveryByteComesBackFromItsCodePoint)
{
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(unicodeToWindows1252(windows1252ToUnicode(static_cast<unsigned char>(byte))), byte);
    }
}

TEST(Windows1252, CodePointsFindTheirByte)
{
    const struct {
        const char* name;
        char32_t point;
        std::optional<unsigned char> byte;
    } cases[] = {
        {"ASCII", 'A', 'A'},
        {"e-acute", 0xE9, 0xE9},
        {"y-diaeresis", 0xFF, 0xFF},
        {"a control that the code page puts a character on", 0x80, 0x80},
        {"an undefined byte's control", 0x9D, 0x9D},
        {"euro sign", 0x20AC, 0x80},
        {"S-caron", 0x0160, 0x8A},
        {"Y-diaeresis", 0x0178, 0x9F},
        {"U+0100, not in the code page", 0x100, std::nullopt},
        {"emoji", 0x1F600, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unicodeToWindows1252(c.point), c.byte);
    }
}

TEST(Windows1252, TextBecomesUtf8)
{
    const struct {
        const char* name;
        std::string text;
        std::string utf8;
    } cases[] = {
        {"empty", "", ""},
        {"ASCII stays", "~Key:80D7", "~Key:80D7"},
        {"euro sign and e-acute", "\x80 \xE9t\xE9", "\xE2\x82\xAC \xC3\xA9t\xC3\xA9"},
        {"undefined byte as its control", "\x81\x9D", "\xC2\x81\xC2\x9D"},
        {"right single quote and trade mark", "\x92\x99", "\xE2\x80\x99\xE2\x84\xA2"},
        {"y-diaeresis", "\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string utf8 = windows1252ToUtf8(c.text);
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_TRUE(isValidUtf8(utf8));
    }
}

} // namespace

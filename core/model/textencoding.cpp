/*
 * Converts and inspects text held as UTF-8 bytes, with helpers for Windows-1252 input, UTF-16
 * lengths and line ends. decodeUtf8 reports a bad sequence as its lone lead byte, so isValidUtf8
 * can walk a string with it. appendUtf8 writes code points back and serves windows1252ToUtf8.
 * utf16Length and truncateToUtf16 count UTF-16 units from lead bytes alone, without checking what
 * follows.
 */
#include "textencoding.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

namespace {

// The code points of Windows-1252's 0x80 to 0x9F; 0 where it has none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Whether a decoded sequence is the one form of a Unicode scalar value: not
// longer than its value needs, no surrogate, at most U+10FFFF.
bool isWellFormed(char32_t point, std::size_t length)
{
    // Indexed by sequence length, so a value below the smallest its length can carry is overlong:
    // C0 80 decodes to 0, under 0x80, and is rejected.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return point >= kSmallest[length] && (point < 0xD800 || point > 0xDFFF) && point <= 0x10FFFF;
}

} // namespace

Utf8Character decodeUtf8(std::string_view text, std::size_t at, Utf8Check check)
{
    // The caller must pass at below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    // Every failure returns this one-byte invalid character, so a caller can step past the bad
    // byte by one.
    const Utf8Character itself{lead, 1, false};
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t point = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return itself;
    }
    // The sequence would run past the end of text.
    if (length > text.size() - at)
        return itself;
    for (std::size_t k = 1; k < length; ++k) {
        const char next = text[at + k];
        if (!isUtf8Continuation(next))
            return itself;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        point = (point << 6) | (static_cast<unsigned char>(next) & 0x3Fu);
    }
    // Without WellFormed, overlong forms, surrogates and values up to 0x1FFFFF from leads F5 to F7
    // decode as valid.
    if (check == Utf8Check::WellFormed && !isWellFormed(point, length))
        return itself;
    return {point, length, true};
}

void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        // Two bytes carry eleven bits: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // ASCII, most of any settings line, needs no decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Character character = decodeUtf8(text, at, Utf8Check::WellFormed);
        if (!character.valid)
            return false;
        at += character.length;
    }
    return true;
}

bool isAscii(std::string_view text)
{
    // Eight bytes at a time: a settings file may be large, and is mostly ASCII.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads eight bytes without needing aligned storage.
        std::memcpy(&word, text.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < text.size(); ++i)
        seen |= static_cast<unsigned char>(text[i]);
    // Any byte with its top bit set leaves a high bit in seen; tail bytes land in the low byte,
    // which kHighBits also covers.
    return (seen & kHighBits) == 0;
}

std::size_t utf8CharacterStart(std::string_view text, std::size_t at)
{
    // Stops at index 0 even when that byte is itself a continuation.
    while (at > 0 && isUtf8Continuation(text[at]))
        --at;
    return at;
}

void dropLastUtf8Character(std::string& text)
{
    if (!text.empty())
        text.resize(utf8CharacterStart(text, text.size() - 1));
}

namespace {

// The UTF-16 units of the character that a byte starts; 0 for a continuation
// byte, which starts none.
std::size_t utf16UnitsOf(char byte)
{
    if (isUtf8Continuation(byte))
        return 0;
    // A lead of F0 or above starts a four-byte character, which UTF-16 stores as a surrogate pair.
    return static_cast<unsigned char>(byte) >= 0xF0u ? 2 : 1;
}

} // namespace

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (char byte : text)
        units += utf16UnitsOf(byte);
    return units;
}

std::string_view truncateToUtf16(std::string_view text, std::size_t limit)
{
    std::size_t units = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        units += utf16UnitsOf(text[end]);
        // Continuation bytes add nothing, so the loop only stops at a byte that starts a
        // character: "a" then a four-byte character with limit 1 counts 1, then 3, and keeps "a".
        if (units > limit)
            break;
    }
    return text.substr(0, end);
}

char32_t windows1252ToUnicode(unsigned char byte)
{
    // Zero entries, and every byte outside 0x80 to 0x9F, map to the code point equal to the byte.
    const char32_t high = byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : 0;
    return high != 0 ? high : byte;
}

std::optional<unsigned char> unicodeToWindows1252(char32_t point)
{
    if (point <= 0xFF)
        return static_cast<unsigned char>(point);
    // Reached only above 0xFF, so the table's zero entries can't match.
    for (unsigned char i = 0; i < 32; ++i)
        if (kWindows1252High[i] == point)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    for (char byte : text)
        appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string withLfLineEnds(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string_view::npos; crlf = text.find("\r\n", from)) {
        lines.append(text, from, crlf - from);
        // Skipping only the CR lets the next append start with the LF: "a\r\nb" appends "a", then
        // "\nb". A lone CR is kept.
        from = crlf + 1; // the LF
    }
    lines.append(text, from);
    return lines;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Only A to Z are folded; other bytes must match exactly. Comparing sizes first keeps
    // std::equal inside b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

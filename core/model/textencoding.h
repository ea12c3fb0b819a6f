#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text in the two encodings that the programs meet: UTF-8, which every text
// is held in, and Windows-1252, which older settings files were written in
// and which the hex reader counts its digits by.

// --- UTF-8 ------------------------------------------------------------------

// How much a decoder asks of a sequence before it takes its code point.
enum class Utf8Check {
    // Well-formed UTF-8 only: the shortest form, no surrogate (U+D800 to
    // U+DFFF), nothing above U+10FFFF.
    WellFormed,
    // Only the shape: a lead byte of a two-, three- or four-byte sequence
    // (0xC0 to 0xF7) and as many continuation bytes. Overlong forms,
    // surrogates and values up to U+1FFFFF read as their value.
    Shape,
};

// One character of UTF-8 text. A byte that starts no sequence that passes
// the check stands for itself: `valid` is false, `point` is the byte's own
// value and `length` is 1, so that a walk over any bytes goes on with the
// next one.
struct Utf8Character {
    char32_t point = 0;
    std::size_t length = 1;
    bool valid = true;

    friend bool operator==(const Utf8Character&, const Utf8Character&) = default;
};

// The character that starts at text[at] (at < text.size()).
Utf8Character decodeUtf8(std::string_view text, std::size_t at, Utf8Check check);

// Hands each character of `text` to `use`, from the first to the last.
template <typename Use>
void forEachUtf8Character(std::string_view text, Utf8Check check, Use use)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = decodeUtf8(text, at, check);
        use(character);
        at += character.length;
    }
}

// Appends the UTF-8 form of a code point (not a surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t point);

// Whether the whole text is well-formed UTF-8 (see Utf8Check::WellFormed).
bool isValidUtf8(std::string_view text);

// Whether no byte has its high bit set: such text is the same in UTF-8 and
// in Windows-1252.
bool isAscii(std::string_view text);

// A byte that continues a multi-byte sequence (0x80 to 0xBF).
constexpr bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Where the character that holds text[at] starts: `at` moved back over
// continuation bytes, but never before 0. Cutting the text there never
// splits a character.
std::size_t utf8CharacterStart(std::string_view text, std::size_t at);

// Removes the last character; empty text stays empty.
void dropLastUtf8Character(std::string& text);

// --- UTF-16 lengths -----------------------------------------------------------
// The window's text fields count their length in UTF-16 units: a character
// beyond the Basic Multilingual Plane (a four-byte UTF-8 sequence) counts
// two. These count by the bytes alone: each byte that is no continuation
// byte starts a character, of two units from a lead byte 0xF0 on, else one.
// On well-formed UTF-8 that is the exact length; other bytes never stop the
// count.

// The length of the text in UTF-16 units.
std::size_t utf16Length(std::string_view text);

// The longest start of `text` of at most `limit` UTF-16 units; a character
// is never cut in half.
std::string_view truncateToUtf16(std::string_view text, std::size_t limit);

// Whether two texts are the same when the letters A-Z and a-z are taken alike.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// --- Line ends ------------------------------------------------------------------

// The text with each CR LF pair as a lone LF; any other CR stays. The listing
// and the settings file end their lines with CR LF, the clipboard, the
// terminal and the listing widget with LF.
std::string withLfLineEnds(std::string_view text);

// --- Windows-1252 -------------------------------------------------------------

// The code point of a Windows-1252 byte. The five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// character of the same code, as every byte below 0x80 and from 0xA0 on
// stands for the code point of its own value.
char32_t windows1252ToUnicode(unsigned char byte);

// The byte of a code point in Windows-1252: code points up to U+00FF are
// their own byte (the controls U+0080 to U+009F too), and the characters
// that the code page keeps at 0x80 to 0x9F have theirs. None for any other.
std::optional<unsigned char> unicodeToWindows1252(char32_t point);

// Windows-1252 text in UTF-8.
std::string windows1252ToUtf8(std::string_view text);

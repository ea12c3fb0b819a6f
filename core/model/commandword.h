#pragma once

#include <cstdint>
#include <string>

// A 16-bit command word exactly as the radio module receives it, bit 15 first.
using CommandWord = std::uint16_t;

// One bit field of a command word: `width` bits starting at bit `lsb`.
struct BitField {
    int lsb;
    int width;

    constexpr std::uint32_t mask() const { return ((1u << width) - 1u) << lsb; }
};

constexpr unsigned getField(CommandWord word, BitField f)
{
    return (static_cast<unsigned>(word) & f.mask()) >> f.lsb;
}

constexpr CommandWord setField(CommandWord word, BitField f, unsigned value)
{
    const std::uint32_t cleared = static_cast<std::uint32_t>(word) & ~f.mask();
    return static_cast<CommandWord>(cleared | ((value << f.lsb) & f.mask()));
}

// Upper-case hex digits of `value`, left-padded with "0" and cut to its last
// `width` characters (formatHex(10, 2) == "0A", formatHex(0x1234, 2) == "34").
std::string formatHex(std::int64_t value, int width);

// The four-digit form in which a word is shown, stored and emitted.
inline std::string formatWord(CommandWord word) { return formatHex(word, 4); }

#pragma once

#include "commandword.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of a chip's command table.
struct CommandDef {
    int index = 0;               // tab index, place in the page list, index into the words
    std::string caption;         // tab caption, also used in the listing and the POR question
    std::string settingsKey;
    CommandWord porDefault = 0;
    CommandWord fixedMask = 0;   // the bits the command fixes...
    CommandWord fixedValue = 0;  // ...and their values
    CommandWord recognitionMask = 0;
    CommandWord recognitionPattern = 0;
    int testPlace = 0;           // place of the rule in the recognizer's sequence
    std::string hexField;        // the page's hex field control
    std::string bitBoxes;        // the page's sixteen bit boxes

    CommandWord parameterMask() const { return static_cast<CommandWord>(~fixedMask); }
    bool isFixed(int bit) const { return (fixedMask >> bit) & 1u; }
    int fixedBit(int bit) const { return (fixedValue >> bit) & 1u; }
};

using CommandTable = std::vector<CommandDef>;

// (word AND NOT fixedMask) OR fixedValue. A wider value read from text loses
// everything above bit 15 here, since the parameter mask has no such bits.
inline CommandWord forceFixedBits(const CommandDef& def, std::int64_t word)
{
    const auto low = static_cast<CommandWord>(static_cast<std::uint64_t>(word) & 0xFFFFu);
    return static_cast<CommandWord>((low & def.parameterMask()) | def.fixedValue);
}

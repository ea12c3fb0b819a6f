// Fixed bits and recognition rules of the RFM12B command table, checked for
// every command and every 16-bit word.

#include "commanddef.h"
#include "rfm12bprofile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace {

const CommandTable& table() { return rfm12bProfile().table; }

std::string hex(unsigned value) { return formatHex(value, 4); }

bool recognises(const CommandDef& def, unsigned value)
{
    return (value & def.recognitionMask) == def.recognitionPattern;
}

TEST(Rfm12bTable, RowsAreNumberedByTheirPlace)
{
    ASSERT_EQ(table().size(), 14u);
    for (std::size_t i = 0; i < table().size(); ++i)
        EXPECT_EQ(table()[i].index, static_cast<int>(i)) << table()[i].caption;
}

TEST(Rfm12bTable, FixedValuesLieInsideTheFixedMaskWithBit15Set)
{
    for (const CommandDef& def : table()) {
        SCOPED_TRACE(def.caption);
        EXPECT_EQ(def.fixedValue & ~def.fixedMask & 0xFFFF, 0);
        EXPECT_TRUE(def.isFixed(15));
        EXPECT_EQ(def.fixedBit(15), 1);
        EXPECT_EQ(def.parameterMask(), static_cast<CommandWord>(~def.fixedMask));
    }
}

TEST(ForceFixedBits, SetsFixedBitsAndKeepsParameterBitsForEveryWord)
{
    for (const CommandDef& def : table()) {
        SCOPED_TRACE(def.caption);
        int failures = 0;
        for (unsigned word = 0; word <= 0xFFFF; ++word) {
            const CommandWord forced = forceFixedBits(def, word);
            const bool fixedSet = (forced & def.fixedMask) == def.fixedValue;
            const bool parametersKept = (forced & def.parameterMask()) == (word & def.parameterMask());
            const bool idempotent = forceFixedBits(def, forced) == forced;
            // A word whose fixed bits are already right passes unchanged.
            const bool alreadyRight = (word & def.fixedMask) != def.fixedValue || forced == word;
            if (!(fixedSet && parametersKept && idempotent && alreadyRight) && ++failures <= 3)
                ADD_FAILURE() << hex(word) << " forced to " << hex(forced) << (fixedSet ? "" : ", fixed bits wrong")
                              << (parametersKept ? "" : ", parameter bits changed")
                              << (idempotent ? "" : ", not idempotent")
                              << (alreadyRight ? "" : ", changed a word that was right");
        }
        EXPECT_EQ(failures, 0);
    }
}

TEST(ForceFixedBits, WiderValuesLoseTheirUpperBits)
{
    struct Case {
        std::int64_t wide;
        unsigned low16;
    };
    const Case cases[] = {
        {0x1C623, 0xC623},
        {-1, 0xFFFF},
        {0x7FFFFFFF, 0xFFFF},
        {-2147483648LL, 0x0000},
        {0x12345678, 0x5678},
        {-0x10000 + 0x1234, 0x1234},
        {std::numeric_limits<std::int64_t>::min(), 0x0000},
        {std::numeric_limits<std::int64_t>::max(), 0xFFFF},
        {0x10000, 0x0000},
    };
    for (const CommandDef& def : table()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(def.caption + ", value " + std::to_string(c.wide));
            EXPECT_EQ(forceFixedBits(def, c.wide), forceFixedBits(def, static_cast<std::int64_t>(c.low16)));
        }
    }
}

TEST(ForceFixedBits, CorrectsWordsAsThePagesShowThem)
{
    struct Case {
        int index;
        std::int64_t word;
        unsigned expected;
    };
    const Case cases[] = {
        {1, 0x12, 0x8212},   // "12" typed on the Power Management page
        {5, 0xC200, 0xC228}, // Datafilter with bits 5 and 3 cleared
        {9, 0x98FF, 0x98F7}, // TX Configuration with bit 3 set
        {10, 0xCCFD, 0xCC7F}, // PLL with bit 7 set and bit 1 cleared
        {10, 0xCCE7, 0xCC67}, // PLL with only bit 7 ticked
        {10, 0xCC65, 0xCC67}, // PLL with bit 1 unticked
        {11, 0x0196, 0xE196}, // Wake-Up Timer keeps all thirteen parameter bits
        {2, 0x1C623, 0xA623}, // a value too wide for 16 bits
    };
    for (const Case& c : cases) {
        const CommandDef& def = table().at(static_cast<std::size_t>(c.index));
        SCOPED_TRACE(def.caption + " " + formatHex(c.word, 5));
        EXPECT_EQ(forceFixedBits(def, c.word), c.expected);
    }
}

TEST(ForceFixedBits, PowerOnDefaultsAreAlreadyCorrect)
{
    for (const CommandDef& def : table())
        EXPECT_EQ(forceFixedBits(def, def.porDefault), def.porDefault) << def.caption;
}

// The words the recognizer accepts, with the command each one names.
struct ValidRange {
    unsigned first;
    unsigned last;
    const char* caption;
};

constexpr ValidRange kValidRanges[] = {
    {0x8000, 0x80FF, "Configuration"},    {0x8200, 0x82FF, "Power Management"},
    {0x9000, 0x97FF, "Receiver Control"}, {0x9800, 0x99FF, "TX Configuration"},
    {0xA000, 0xAFFF, "Frequency"},        {0xC000, 0xC0FF, "LB Det./Clock Div."},
    {0xC200, 0xC2FF, "Datafilter"},       {0xC400, 0xC4FF, "AFC"},
    {0xC600, 0xC6FF, "Datarate"},         {0xC800, 0xC8FF, "Low Duty-Cycle"},
    {0xCA00, 0xCAFF, "FIFO / Reset Mode"}, {0xCC00, 0xCCFF, "PLL"},
    {0xCE00, 0xCEFF, "Synchron Pattern"}, {0xE000, 0xFFFF, "Wake-Up Timer"},
};

TEST(Recognition, EveryValueMatchesAtMostOneRuleAndOnlyTheValidRanges)
{
    int failures = 0;
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
        std::string expected;
        for (const ValidRange& range : kValidRanges)
            if (value >= range.first && value <= range.last)
                expected = range.caption;
        std::string matched;
        int matches = 0;
        for (const CommandDef& def : table()) {
            if (recognises(def, value)) {
                ++matches;
                matched = def.caption;
            }
        }
        if ((matches > 1 || matched != expected) && ++failures <= 8)
            ADD_FAILURE() << hex(value) << ": " << matches << " rules match (last \"" << matched << "\"), expected "
                          << (expected.empty() ? "none" : "\"" + expected + "\"");
    }
    EXPECT_EQ(failures, 0);
}

TEST(Recognition, EveryForcedWordNamesItsOwnCommand)
{
    // A word that has passed through its page is always recognised as that
    // page's command, whatever its parameter bits.
    for (const CommandDef& def : table()) {
        SCOPED_TRACE(def.caption);
        int failures = 0;
        for (unsigned word = 0; word <= 0xFFFF; ++word) {
            const CommandWord forced = forceFixedBits(def, word);
            if (!recognises(def, forced) && ++failures <= 3)
                ADD_FAILURE() << hex(forced) << " is not recognised";
        }
        EXPECT_EQ(failures, 0);
    }
}

TEST(Recognition, RulesAreTestedLongestPrefixFirst)
{
    std::set<int> places;
    for (const CommandDef& def : table())
        places.insert(def.testPlace);
    EXPECT_EQ(places.size(), table().size());
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), static_cast<int>(table().size()));

    for (const CommandDef& earlier : table()) {
        for (const CommandDef& later : table()) {
            if (earlier.testPlace < later.testPlace) {
                EXPECT_GE(std::popcount(earlier.recognitionMask), std::popcount(later.recognitionMask))
                    << earlier.caption << " is tested before " << later.caption;
            }
        }
    }
}

} // namespace

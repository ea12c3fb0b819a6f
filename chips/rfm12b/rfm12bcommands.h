#pragma once

#include "commandkinds.h"
#include "transceivercommands.h"

#include <array>
#include <string_view>

// The RFM12B's fourteen commands, in page order: the kinds it shares with
// other modules, with its power-on words and places in the recognizer's
// sequence, and its own, declared as its data sheet draws them. Every bit
// outside the fields is fixed to its value in the power-on word.
namespace Rfm12b::Commands {

inline constexpr CommandDecl configuration = TransceiverCommands::configuration(0x8008);
inline constexpr CommandDecl powerManagement = TransceiverCommands::powerManagement("ebb : Enable baseband circuit");
inline constexpr CommandDecl frequency = CommandKinds::frequency(0xA680, 13);
inline constexpr CommandDecl datarate = CommandKinds::prescaledDatarate(0xC623, 3);
inline constexpr CommandDecl receiverControl = TransceiverCommands::receiverControl("p16 : 0=INTin, 1=VDIout", 12);
inline constexpr CommandDecl datafilter =
    TransceiverCommands::datafilter("al : Clock recovery auto lock control", "s : (0=digital, 1=analog filter)");

inline constexpr CommandDecl fifoReset = checked({
    .caption = "FIFO / Reset Mode",
    .settingsKey = "FIFORes",
    .controls = "FIFORes",
    .por = 0xCA80,
    .recognitionMask = 0xFF00,
    .testPlace = 5,
    .fields = {{
        {"f{i} : FIFO IT level Bit {i}", 4, 4},
        {"sp : Select single Byte Sync pattern", 3},
        {"al : Disable Sync pattern recognition", 2},
        {"ff : FIFO fill", 1},
        {"dr : Disable highly sensitive Reset", 0},
    }},
});

inline constexpr CommandDecl synchronPattern = checked({
    .caption = "Synchron Pattern",
    .settingsKey = "SyncPattern",
    .controls = "SyncPattern",
    .por = 0xCED4,
    .recognitionMask = 0xFF00,
    .testPlace = 6,
    .fields = {{{"b{i}", 0, 8}}},
});

inline constexpr CommandDecl afc = CommandKinds::afc(0xC4F7, 7);
inline constexpr CommandDecl txConfiguration = TransceiverCommands::txConfiguration(11);

inline constexpr CommandDecl pll = checked({
    .caption = "PLL",
    .settingsKey = "PLL",
    .controls = "PLL",
    .por = 0xCC67,
    .recognitionMask = 0xFF00,
    .testPlace = 8,
    .fields = {{
        {"ob{i} : Clock output slew rate Bit {i}", 5, 2},
        {"lpx : Enable low power crystal oscillator", 4},
        {"ddy : Enable phase detector delay", 3},
        {"ddit : Disable PLL loop dithering", 2},
        {"bw0 : PLL bandwidth Bit 0", 0},
    }},
});

inline constexpr CommandDecl wakeUpTimer = CommandKinds::wakeUpTimer(0xE196, 14);
inline constexpr CommandDecl lowDutyCycle = CommandKinds::lowDutyCycle(0xC80E, 9);
inline constexpr CommandDecl lowBattery = TransceiverCommands::lowBattery(10);

// The page order: tab i, entry i of the page list, word i.
inline constexpr PageOrder kPageOrder{
    configuration, powerManagement, frequency, datarate, receiverControl, datafilter, fifoReset,
    synchronPattern, afc, txConfiguration, pll, wakeUpTimer, lowDutyCycle, lowBattery,
};

// The page of a command, and a field of a command on that command's page.
consteval int pageOf(const CommandDecl& command)
{
    return kPageOrder.pageOf(command);
}

consteval PageField fieldOf(const CommandDecl& command, std::string_view symbol)
{
    return kPageOrder.field(command, symbol);
}

} // namespace Rfm12b::Commands

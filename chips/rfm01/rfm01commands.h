#pragma once

#include "commandkinds.h"

#include <array>
#include <string_view>

// The RFM01 receiver's ten commands, each declared once as its data sheet
// draws it: fields from the highest bit down. Every bit outside the fields is
// fixed to its value in the power-on word.
namespace Rfm01::Commands {

inline constexpr CommandDecl configuration = checked({
    .caption = "Configuration",
    .settingsKey = "Configuration",
    .controls = "Configuration",
    .por = 0x893A,
    .recognitionMask = 0xE000,
    .testPlace = 9,
    .fields = {{
        {"b{i} : Band select Bit {i}", 11, 2},
        {"eb : Enable low battery detector", 10},
        {"et : Enable wake-up timer", 9},
        {"ex : Enable crystal osc. during sleep", 8},
        {"x{i} : Crystal load capacitor Bit {i}", 4, 4},
        {"i{i} : Bandwidth select Bit {i}", 1, 3},
        {"dc : Disable clock output", 0},
    }},
});

inline constexpr CommandDecl frequency = CommandKinds::frequency(0xA680, 8);

inline constexpr CommandDecl receiverSetting = checked({
    .caption = "Receiver Setting",
    .settingsKey = "RXControl",
    .controls = "ReceiverControl",
    .por = 0xC0C1,
    .recognitionMask = 0xFF00,
    .testPlace = 1,
    .fields = {{
        {"d{i} : VDI output select Bit {i}", 6, 2},
        {"g{i} : LNA gain select Bit {i}", 4, 2},
        {"r{i} : RSSI threshold Bit {i}", 1, 3},
        {"en : Enable receiver ch. / crystal osc.", 0},
    }},
});

inline constexpr CommandDecl wakeUpTimer = CommandKinds::wakeUpTimer(0xE196, 10);

inline constexpr CommandDecl lowDutyCycle = CommandKinds::lowDutyCycle(0xCC0E, 2);

inline constexpr CommandDecl lowBattery = checked({
    .caption = "LB Det./Clock Div.",
    .settingsKey = "LowBatt",
    .controls = "LowBatt",
    .por = 0xC200,
    .recognitionMask = 0xFF00,
    .testPlace = 3,
    .fields = {{
        {"d{i} : Clock divider Bit {i}", 5, 3},
        {"t{i} : Low battery detector threshold Bit {i}", 0, 5},
    }},
});

inline constexpr CommandDecl afc = CommandKinds::afc(0xC6F7, 4);

// Bit 5 stays at 1 besides the command byte C4; the recognizer tests the
// command byte alone.
inline constexpr CommandDecl datafilter = checked({
    .caption = "Datafilter",
    .settingsKey = "Datafilter",
    .controls = "DataFilter",
    .por = 0xC42C,
    .recognitionMask = 0xFF00,
    .testPlace = 5,
    .fields = {{
        {"al : Clock recovery auto lock", 7},
        {"ml : Clock recovery lock control", 6},
        {"s{i} : Datafilter type Bit {i}", 3, 2},
        {"f{i} : DQD threshold Bit {i}", 0, 3},
    }},
});

inline constexpr CommandDecl datarate = CommandKinds::prescaledDatarate(0xC823, 6);

inline constexpr CommandDecl fifo = checked({
    .caption = "FIFO",
    .settingsKey = "FIFORes",
    .controls = "FIFORes",
    .por = 0xCE85,
    .recognitionMask = 0xFF00,
    .testPlace = 7,
    .fields = {{
        {"f{i} : FIFO IT level Bit {i}", 4, 4},
        {"s{i} : FIFO fill start condition Bit {i}", 2, 2},
        {"ff : FIFO fill", 1},
        {"fe : Enable 16 Bit FIFO", 0},
    }},
});

// The page order: tab i, entry i of the page list, word i.
inline constexpr PageOrder kPageOrder{
    configuration, frequency, receiverSetting, wakeUpTimer, lowDutyCycle,
    lowBattery, afc, datafilter, datarate, fifo,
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

} // namespace Rfm01::Commands

#pragma once

#include "commanddecl.h"

// The commands that the RFM12B and the RFM12 transceivers share, declared
// once. Each module tests the recognizer's rules in an order of its own
// (withTestPlace), and a module whose power-on word differs says so (withPor).
namespace TransceiverCommands {

inline constexpr CommandDecl configuration = checked({
    .caption = "Configuration",
    .settingsKey = "Configuration",
    .controls = "Configuration",
    .por = 0x8008,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0x8000,
    .testPlace = 1,
    .fields = {{
        {"el : Enable TX register", 7},
        {"ef : Enable RX FIFO buffer", 6},
        {"b{i} : Band select Bit{i}", 4, 2},
        {"x{i} : Crystal load capacitor Bit{i}", 0, 4},
    }},
});

// The modules name one switch and the receiver's VDI pin differently; the
// captions come from the module's data sheet.
consteval CommandDecl powerManagement(std::string_view baseband)
{
    return checked({
        .caption = "Power Management",
        .settingsKey = "PowerManagement",
        .controls = "PowerManagement",
        .por = 0x8208,
        .recognitionMask = 0xFF00,
        .recognitionPattern = 0x8200,
        .testPlace = 2,
        .fields = {{
            {"er : Enable receiver chain", 7},
            {baseband, 6},
            {"et : Enable PLL,PA, TX", 5},
            {"es : Enable synthesizer", 4},
            {"ex : Enable crystal oscillator", 3},
            {"eb : Enable low battery detector", 2},
            {"ew : Enable wake-up timer", 1},
            {"dc : Disable clock output", 0},
        }},
    });
}

consteval CommandDecl receiverControl(std::string_view vdiPin)
{
    return checked({
        .caption = "Receiver Control",
        .settingsKey = "RXControl",
        .controls = "ReceiverControl",
        .por = 0x9080,
        .recognitionMask = 0xF800,
        .recognitionPattern = 0x9000,
        .fields = {{
            {vdiPin, 10},
            {"d{i} : VDI response time Bit {i}", 8, 2},
            {"i{i} : BW select Bit {i}", 5, 3},
            {"g{i} : LNA gain select Bit {i}", 3, 2},
            {"r{i} : RSSI threshold Bit {i}", 0, 3},
        }},
    });
}

consteval CommandDecl datafilter(std::string_view autoLock, std::string_view filterType)
{
    return checked({
        .caption = "Datafilter",
        .settingsKey = "Datafilter",
        .controls = "DataFilter",
        .por = 0xC22C,
        .recognitionMask = 0xFF00,
        .recognitionPattern = 0xC200,
        .testPlace = 4,
        .fields = {{
            {autoLock, 7},
            {"ml : Clock recovery lock control", 6},
            {filterType, 4},
            {"f{i} : DQD threshold Bit {i}", 0, 3},
        }},
    });
}

inline constexpr CommandDecl frequency = checked({
    .caption = "Frequency",
    .settingsKey = "Frequency",
    .controls = "Frequency",
    .por = 0xA680,
    .recognitionMask = 0xF000,
    .recognitionPattern = 0xA000,
    .fields = {{{"f{i}", 0, 12}}},
});

inline constexpr CommandDecl datarate = checked({
    .caption = "Datarate",
    .settingsKey = "Datarate",
    .controls = "DataRate",
    .por = 0xC623,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xC600,
    .testPlace = 3,
    .fields = {{{"cs", 7}, {"r{i}", 0, 7}}},
});

inline constexpr CommandDecl afc = checked({
    .caption = "AFC",
    .settingsKey = "AFC",
    .controls = "AFC",
    .por = 0xC4F7,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xC400,
    .fields = {{
        {"a{i} : Auto mode Bit {i}", 6, 2},
        {"rl{i} : Range limit Bit {i}", 4, 2},
        {"st : Strobe edge", 3},
        {"fi : Fine mode", 2},
        {"oe : Offset register enable", 1},
        {"en : Calculate offset", 0},
    }},
});

inline constexpr CommandDecl txConfiguration = checked({
    .caption = "TX Configuration",
    .settingsKey = "TXControl",
    .controls = "TXControl",
    .por = 0x9800,
    .recognitionMask = 0xFE00,
    .recognitionPattern = 0x9800,
    .fields = {{{"mp", 8}, {"m{i}", 4, 4}, {"p{i} : Output power Bit {i}", 0, 3}}},
});

inline constexpr CommandDecl wakeUpTimer = checked({
    .caption = "Wake-Up Timer",
    .settingsKey = "WakeUp",
    .controls = "WakeUp",
    .por = 0xE196,
    .recognitionMask = 0xE000,
    .recognitionPattern = 0xE000,
    .fields = {{{"r{i}", 8, 5}, {"m{i}", 0, 8}}},
});

inline constexpr CommandDecl lowDutyCycle = checked({
    .caption = "Low Duty-Cycle",
    .settingsKey = "DutyCycle",
    .controls = "DutyCycle",
    .por = 0xC80E,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xC800,
    .fields = {{{"d{i}", 1, 7}, {"en : Enable low duty-cycle", 0}}},
});

inline constexpr CommandDecl lowBattery = checked({
    .caption = "LB Det./Clock Div.",
    .settingsKey = "LowBatt",
    .controls = "LowBatt",
    .por = 0xC000,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xC000,
    .fields = {{{"d{i} : Clock divider Bit {i}", 5, 3}, {"v{i} : Vlb Bit {i}", 0, 5}}},
});

} // namespace TransceiverCommands

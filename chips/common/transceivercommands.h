#pragma once

#include "commanddecl.h"

#include <string_view>

// The commands that the RFM12B and the RFM12 transceivers share, declared
// once. Where the two data sheets caption a bit differently, or the modules
// test the recognizer's rules in another order, the module says which.
namespace TransceiverCommands {

consteval CommandDecl configuration(CommandWord por)
{
    return checked({
        .caption = "Configuration",
        .settingsKey = "Configuration",
        .controls = "Configuration",
        .por = por,
        .recognitionMask = 0xFF00,
        .testPlace = 1,
        .fields = {{
            {"el : Enable TX register", 7},
            {"ef : Enable RX FIFO buffer", 6},
            {"b{i} : Band select Bit{i}", 4, 2},
            {"x{i} : Crystal load capacitor Bit{i}", 0, 4},
        }},
    });
}

consteval CommandDecl powerManagement(std::string_view baseband)
{
    return checked({
        .caption = "Power Management",
        .settingsKey = "PowerManagement",
        .controls = "PowerManagement",
        .por = 0x8208,
        .recognitionMask = 0xFF00,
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

consteval CommandDecl receiverControl(std::string_view vdiPin, int testPlace)
{
    return checked({
        .caption = "Receiver Control",
        .settingsKey = "RXControl",
        .controls = "ReceiverControl",
        .por = 0x9080,
        .recognitionMask = 0xF800,
        .testPlace = testPlace,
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
        .testPlace = 4,
        .fields = {{
            {autoLock, 7},
            {"ml : Clock recovery lock control", 6},
            {filterType, 4},
            {"f{i} : DQD threshold Bit {i}", 0, 3},
        }},
    });
}

consteval CommandDecl txConfiguration(int testPlace)
{
    return checked({
        .caption = "TX Configuration",
        .settingsKey = "TXControl",
        .controls = "TXControl",
        .por = 0x9800,
        .recognitionMask = 0xFE00,
        .testPlace = testPlace,
        .fields = {{{"mp", 8}, {"m{i}", 4, 4}, {"p{i} : Output power Bit {i}", 0, 3}}},
    });
}

consteval CommandDecl lowBattery(int testPlace)
{
    return checked({
        .caption = "LB Det./Clock Div.",
        .settingsKey = "LowBatt",
        .controls = "LowBatt",
        .por = 0xC000,
        .recognitionMask = 0xFF00,
        .testPlace = testPlace,
        .fields = {{{"d{i} : Clock divider Bit {i}", 5, 3}, {"v{i} : Vlb Bit {i}", 0, 5}}},
    });
}

} // namespace TransceiverCommands

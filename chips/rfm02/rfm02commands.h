#pragma once

#include "commandkinds.h"

#include <array>
#include <string_view>

// The RFM02 transmitter's nine commands, each declared once as its data sheet
// draws it: fields from the highest bit down. Every bit outside the fields is
// fixed to its value in the power-on word.
namespace Rfm02::Commands {

inline constexpr CommandDecl configuration = checked({
    .caption = "Configuration",
    .settingsKey = "Configuration",
    .controls = "Configuration",
    .por = 0x8080,
    .recognitionMask = 0xE000,
    .testPlace = 8,
    .fields = {{
        {"b{i} : Band select Bit{i}", 11, 2},
        {"d{i} : Clock divider Bit{i}", 8, 3},
        {"x{i} : Crystal load capacitor Bit{i}", 4, 4},
        {"ms : FSK sign", 3},
        {"m{i} : FSK deviation Bit{i}", 0, 3},
    }},
});

inline constexpr CommandDecl powerManagement = checked({
    .caption = "Power Management",
    .settingsKey = "PowerManagement",
    .controls = "PowerManagement",
    .por = 0xC000,
    .recognitionMask = 0xFF00,
    .testPlace = 1,
    .fields = {{
        {"a{i} : Automatic control Bit{i}", 6, 2},
        {"ex : Enable crystal oscillator", 5},
        {"es : Enable synthesizer", 4},
        {"ea : Enable power amplifier", 3},
        {"eb : Enable low battery detector", 2},
        {"et : Enable wake-up timer", 1},
        {"dc : Disable clock output", 0},
    }},
});

inline constexpr CommandDecl frequency = CommandKinds::frequency(0xA7D0, 7);

inline constexpr CommandDecl datarate = checked({
    .caption = "Datarate",
    .settingsKey = "Datarate",
    .controls = "DataRate",
    .por = 0xC800,
    .recognitionMask = 0xFF00,
    .testPlace = 2,
    .fields = {{{"r{i}", 0, 8}}},
});

inline constexpr CommandDecl powerSetting = checked({
    .caption = "Power Setting",
    .settingsKey = "TXControl",
    .controls = "TXControl",
    .por = 0xB000,
    .recognitionMask = 0xF800,
    .testPlace = 6,
    .fields = {{{"p{i} : Output power Bit{i}", 8, 3}}},
});

inline constexpr CommandDecl lowBatterySync = checked({
    .caption = "LB Det./TX Sync.",
    .settingsKey = "LowBatt",
    .controls = "LowBatt",
    .por = 0xC200,
    .recognitionMask = 0xFF00,
    .testPlace = 3,
    .fields = {{
        {"dwc : Disable wake-up timer calibration", 7},
        {"ebs : Enable TX bit synchronization", 5},
        {"t{i} : Vlb Bit{i}", 0, 5},
    }},
});

inline constexpr CommandDecl sleep = checked({
    .caption = "Sleep",
    .settingsKey = "Sleep",
    .controls = "Sleep",
    .por = 0xC400,
    .recognitionMask = 0xFF00,
    .testPlace = 4,
    .fields = {{{"s{i}", 0, 8}}},
});

inline constexpr CommandDecl wakeUpTimer = CommandKinds::wakeUpTimer(0xE000, 9);

inline constexpr CommandDecl pll = checked({
    .caption = "PLL",
    .settingsKey = "PLL",
    .controls = "PLL",
    .por = 0xD2C0,
    .recognitionMask = 0xFF00,
    .testPlace = 5,
    .fields = {{{"c{i} : PLL current Bit{i}", 6, 2}}},
});

// The page order: tab i, entry i of the page list, word i.
inline constexpr PageOrder kPageOrder{
    configuration, powerManagement, frequency, datarate, powerSetting,
    lowBatterySync, sleep, wakeUpTimer, pll,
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

} // namespace Rfm02::Commands

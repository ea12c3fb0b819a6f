#pragma once

#include "transceivercommands.h"

#include <array>

// The RFM12B's fourteen commands: those it shares with the RFM12, with its
// own place in the recognizer's sequence, and its own, declared as its data
// sheet draws them. Every bit outside the fields is fixed to its value in the
// power-on word.
namespace Rfm12b::Commands {

inline constexpr CommandDecl configuration = TransceiverCommands::configuration;
inline constexpr CommandDecl powerManagement = TransceiverCommands::powerManagement("ebb : Enable baseband circuit");
inline constexpr CommandDecl frequency = withTestPlace(TransceiverCommands::frequency, 13);
inline constexpr CommandDecl datarate = TransceiverCommands::datarate;
inline constexpr CommandDecl receiverControl =
    withTestPlace(TransceiverCommands::receiverControl("p16 : 0=INTin, 1=VDIout"), 12);
inline constexpr CommandDecl datafilter =
    TransceiverCommands::datafilter("al : Clock recovery auto lock control", "s : (0=digital, 1=analog filter)");

inline constexpr CommandDecl fifoReset = checked({
    .caption = "FIFO / Reset Mode",
    .settingsKey = "FIFORes",
    .controls = "FIFORes",
    .por = 0xCA80,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xCA00,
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
    .recognitionPattern = 0xCE00,
    .testPlace = 6,
    .fields = {{{"b{i}", 0, 8}}},
});

inline constexpr CommandDecl afc = withTestPlace(TransceiverCommands::afc, 7);
inline constexpr CommandDecl txConfiguration = withTestPlace(TransceiverCommands::txConfiguration, 11);

inline constexpr CommandDecl pll = checked({
    .caption = "PLL",
    .settingsKey = "PLL",
    .controls = "PLL",
    .por = 0xCC67,
    .recognitionMask = 0xFF00,
    .recognitionPattern = 0xCC00,
    .testPlace = 8,
    .fields = {{
        {"ob{i} : Clock output slew rate Bit {i}", 5, 2},
        {"lpx : Enable low power crystal oscillator", 4},
        {"ddy : Enable phase detector delay", 3},
        {"ddit : Disable PLL loop dithering", 2},
        {"bw0 : PLL bandwidth Bit 0", 0},
    }},
});

inline constexpr CommandDecl wakeUpTimer = withTestPlace(TransceiverCommands::wakeUpTimer, 14);
inline constexpr CommandDecl lowDutyCycle = withTestPlace(TransceiverCommands::lowDutyCycle, 9);
inline constexpr CommandDecl lowBattery = withTestPlace(TransceiverCommands::lowBattery, 10);

// The page order: tab i, entry i of the page list, word i.
inline constexpr std::array<const CommandDecl*, 14> kPageOrder{
    &configuration, &powerManagement, &frequency, &datarate, &receiverControl, &datafilter, &fifoReset,
    &synchronPattern, &afc, &txConfiguration, &pll, &wakeUpTimer, &lowDutyCycle, &lowBattery,
};

} // namespace Rfm12b::Commands

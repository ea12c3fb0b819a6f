#pragma once

#include "commandkinds.h"
#include "transceivercommands.h"

#include <array>
#include <string_view>

// The RFM12's twelve commands, in page order: the RFM12B's without Synchron
// Pattern and PLL, with the RFM12's power-on words, captions and places in
// the recognizer's sequence, and its own FIFO command. Every bit outside the
// fields is fixed to its value in the power-on word.
namespace Rfm12::Commands {

inline constexpr CommandDecl configuration = TransceiverCommands::configuration(0x8000);
inline constexpr CommandDecl powerManagement = TransceiverCommands::powerManagement("ebb : Enable baseband");
inline constexpr CommandDecl frequency = CommandKinds::frequency(0xA680, 11);
inline constexpr CommandDecl datarate = CommandKinds::prescaledDatarate(0xC623, 3);
inline constexpr CommandDecl receiverControl = TransceiverCommands::receiverControl("p20 : 0=INTin, 1=VDIout", 10);
inline constexpr CommandDecl datafilter =
    TransceiverCommands::datafilter("al : Clock recovery auto lock", "s : 0=digital, 1=analog filter");

// Bit 3 is fixed: the RFM12 has no single-byte sync pattern.
inline constexpr CommandDecl fifoReset = checked({
    .caption = "FIFO / Reset Mode",
    .settingsKey = "FIFORes",
    .controls = "FIFORes",
    .por = 0xCA80,
    .recognitionMask = 0xFF00,
    .testPlace = 5,
    .fields = {{
        {"f{i} : FIFO IT level Bit {i}", 4, 4},
        {"al : 0=Sync pattern, 1=Always", 2},
        {"ff : FIFO fill", 1},
        {"dr : Disable high sens. Reset", 0},
    }},
});

inline constexpr CommandDecl afc = CommandKinds::afc(0xC4F7, 6);
inline constexpr CommandDecl txConfiguration = TransceiverCommands::txConfiguration(9);
inline constexpr CommandDecl wakeUpTimer = CommandKinds::wakeUpTimer(0xE196, 12);
inline constexpr CommandDecl lowDutyCycle = CommandKinds::lowDutyCycle(0xC80E, 7);
inline constexpr CommandDecl lowBattery = TransceiverCommands::lowBattery(8);

// The page order: tab i, entry i of the page list, word i.
inline constexpr PageOrder kPageOrder{
    configuration, powerManagement, frequency, datarate, receiverControl, datafilter,
    fifoReset, afc, txConfiguration, wakeUpTimer, lowDutyCycle, lowBattery,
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

} // namespace Rfm12::Commands

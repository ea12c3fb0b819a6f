#pragma once

#include "afcpage.h"
#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"
#include "rfm12bcommands.h"

// The RFM12B's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm12b {

// The page index of each command, from the page order.
enum Page : int {
    kConfiguration = pageOf(Commands::kPageOrder, Commands::configuration),
    kPowerManagement = pageOf(Commands::kPageOrder, Commands::powerManagement),
    kFrequency = pageOf(Commands::kPageOrder, Commands::frequency),
    kDatarate = pageOf(Commands::kPageOrder, Commands::datarate),
    kReceiverControl = pageOf(Commands::kPageOrder, Commands::receiverControl),
    kDatafilter = pageOf(Commands::kPageOrder, Commands::datafilter),
    kFifoReset = pageOf(Commands::kPageOrder, Commands::fifoReset),
    kSynchronPattern = pageOf(Commands::kPageOrder, Commands::synchronPattern),
    kAfc = pageOf(Commands::kPageOrder, Commands::afc),
    kTxConfiguration = pageOf(Commands::kPageOrder, Commands::txConfiguration),
    kPll = pageOf(Commands::kPageOrder, Commands::pll),
    kWakeUpTimer = pageOf(Commands::kPageOrder, Commands::wakeUpTimer),
    kLowDutyCycle = pageOf(Commands::kPageOrder, Commands::lowDutyCycle),
    kLowBattery = pageOf(Commands::kPageOrder, Commands::lowBattery),
};

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"v4...v0", 0, 31};

// The shared page kinds with this chip's constants.
const FrequencyPageKind& frequencyKind();
const DataratePageKind& datarateKind();
const AfcPageKind& afcKind();

// The pages that only the RFM12B has, and the items of their lists.
CommandPage synchronPatternPage();
CommandPage pllPage();
void fillPllLists(Editor& editor);

} // namespace Rfm12b

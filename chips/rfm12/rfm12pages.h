#pragma once

#include "afcpage.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"

// The RFM12's command pages by index, and the shared page kinds with its
// constants. It has the RFM12B's pages without Synchron Pattern and PLL.
namespace Rfm12 {

enum Page : int {
    kConfiguration = 0,
    kPowerManagement = 1,
    kFrequency = 2,
    kDatarate = 3,
    kReceiverControl = 4,
    kDatafilter = 5,
    kFifoReset = 6,
    kAfc = 7,
    kTxConfiguration = 8,
    kWakeUpTimer = 9,
    kLowDutyCycle = 10,
    kLowBattery = 11,
};

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand{4, 2};
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"v4...v0", 0, 31};

const FrequencyPageKind& frequencyKind();
const DataratePageKind& datarateKind();
const AfcPageKind& afcKind();

} // namespace Rfm12

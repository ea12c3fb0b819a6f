#pragma once

#include "afcpage.h"
#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"

// The RFM12B's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm12b {

enum Page : int {
    kConfiguration = 0,
    kPowerManagement = 1,
    kFrequency = 2,
    kDatarate = 3,
    kReceiverControl = 4,
    kDatafilter = 5,
    kFifoReset = 6,
    kSynchronPattern = 7,
    kAfc = 8,
    kTxConfiguration = 9,
    kPll = 10,
    kWakeUpTimer = 11,
    kLowDutyCycle = 12,
    kLowBattery = 13,
};

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand{4, 2};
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

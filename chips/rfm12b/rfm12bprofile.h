#pragma once

#include "afcpage.h"
#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "lowbattery.h"
#include "pagepieces.h"
#include "rangeclamp.h"
#include "rfm12bcommands.h"
#include "wakeuptimer.h"

// The RFM12B's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm12b {

using Commands::pageOf;

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it,
// and its voltages: 2.25 V and 0.1 V per step.
inline constexpr RegisterRange kThresholdRange{"v4...v0", 0, 31};
inline constexpr ThresholdScale kThresholdScale{2.25};
// The wake-up period: 1.03 x M x 2^R + 0.5 ms.
inline constexpr WakeUpScale kWakeUpScale{1.03, 0.5};

// The shared page kinds with this chip's constants.
const FrequencyPageKind& frequencyKind();
const DataratePageKind& datarateKind();
const AfcPageKind& afcKind();

// The fields of the Synchron Pattern and PLL pages.
const HexSubField& synchronPattern();
const ListField& slewRate();
const ListField& pllBandwidth();
// The LB Det./Clock Div. page with this chip's threshold voltages.
CommandPage lowBatteryPage();

} // namespace Rfm12b

// The RFM12B transceiver: fourteen commands, the program Tarnwick.
const ChipProfile& rfm12bProfile();

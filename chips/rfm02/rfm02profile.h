#pragma once

#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "pagepieces.h"
#include "rangeclamp.h"
#include "rfm02commands.h"
#include "transmitterpages.h"

// The RFM02's constants for the shared page kinds, and the fields that one
// page reads from another's word.
namespace Rfm02 {

using Commands::fieldOf;
using Commands::pageOf;

// Configuration word: the band that the Frequency page follows.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"t4...t0", 0, 31};

// The shared page kinds with this chip's constants.
const FrequencyPageKind& frequencyKind();
const DataratePageKind& datarateKind();
const TransmitterConfigurationKind& configurationKind();

// The lists of the Power Setting, Sleep and PLL pages.
const ListField& outputPower();
const HexSubField& sleepCount();
const CodedListField& pllCurrent();

// The LB Det./TX Sync. page's two switches beside the threshold.
inline constexpr int kDisableCalibrationBit = 7;
inline constexpr int kBitSynchronizationBit = 5;

} // namespace Rfm02

// The RFM02 transmitter: nine commands and an About page, the program Quessel.
const ChipProfile& rfm02Profile();

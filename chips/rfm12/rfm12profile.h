#pragma once

#include "chipprofile.h"
#include "fourbandkinds.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"
#include "rfm12commands.h"

// The RFM12's command pages by index, and the shared page kinds with its
// constants. It has the RFM12B's pages without Synchron Pattern and PLL.
namespace Rfm12 {

using Commands::pageOf;

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"v4...v0", 0, 31};

const FourBandKinds& kinds();

} // namespace Rfm12

// The RFM12 transceiver: twelve commands, the program Pellinor.
const ChipProfile& rfm12Profile();

#pragma once

#include "fourbandkinds.h"
#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"
#include "rfm01commands.h"

#include <map>
#include <string>
#include <vector>

// The RFM01's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm01 {

using Commands::pageOf;

// Configuration word: the band that the Frequency and AFC pages follow.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"v4...v0", 0, 31};

// The shared page kinds with this chip's constants.
const FourBandKinds& kinds();

// The receiver's own pages, each for the page index it is given: the
// Configuration page (band, capacitor, receiver bandwidth and four switches;
// the band is the one that the Frequency and AFC pages follow), Receiver
// Setting (VDI output, RSSI threshold, LNA gain), the Datafilter (filter type
// and DQD threshold) and the FIFO (IT level and fill start condition).
CommandPage receiverConfigurationPage(const FrequencyPageKind& frequency, const AfcPageKind& afc);
CommandPage receiverSettingPage(int page);
CommandPage filterTypeDatafilterPage(int page);
CommandPage fillStartFifoPage(int page);

// Start-up: the items of the lists of those pages.
void fillReceiverConfigurationLists(Editor& editor);
void fillReceiverLists(Editor& editor);

} // namespace Rfm01

// The RFM01 receiver: ten commands, the program Orvanne.
const ChipProfile& rfm01Profile();

#pragma once

#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"
#include "rfm02commands.h"

#include <map>
#include <string>
#include <vector>

// The RFM02's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm02 {

using Commands::pageOf;

// Configuration word: the band that the Frequency page follows.
inline constexpr BitField kBand = Commands::configuration.field("b").field();
// The low battery threshold's register field, as the range message names it.
inline constexpr RegisterRange kThresholdRange{"t4...t0", 0, 31};

// The shared Frequency and Datarate page kinds with this chip's constants.
const FrequencyPageKind& frequencyKind();
const DataratePageKind& datarateKind();

// The derived rows, handlers and comment lines of each page; the bit captions
// are added by the profile.
CommandPage configurationPage();
CommandPage powerManagementPage();
CommandPage frequencyCommandPage();
CommandPage datarateCommandPage();
CommandPage powerSettingPage();
CommandPage lowBatterySyncPage();
CommandPage sleepPage();
CommandPage wakeUpTimerCommandPage();
CommandPage pllPage();

// Start-up: the items of every drop-down list.
void fillConfigurationLists(Editor& editor);
void fillTransmitterLists(Editor& editor);

// Rewrites that other pages and the refresh order call.
void refreshCentreFrequency(Editor& editor);
void refreshBitRate(Editor& editor);

} // namespace Rfm02

// The RFM02 transmitter: nine commands and an About page, the program Quessel.
const ChipProfile& rfm02Profile();

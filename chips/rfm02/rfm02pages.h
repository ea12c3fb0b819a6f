#pragma once

#include "chipprofile.h"
#include "commandword.h"
#include "dataratepage.h"
#include "frequencypage.h"
#include "rangeclamp.h"

#include <map>
#include <string>
#include <vector>

// The RFM02's command pages by index, and the fields that one page reads from
// another's word.
namespace Rfm02 {

enum Page : int {
    kConfiguration = 0,
    kPowerManagement = 1,
    kFrequency = 2,
    kDatarate = 3,
    kPowerSetting = 4,
    kLowBatterySync = 5,
    kSleep = 6,
    kWakeUpTimer = 7,
    kPll = 8,
};

CommandTable commandTable();
// Captions of the parameter bits of each page; every other bit is fixed.
std::vector<std::map<int, std::string>> bitNames();

// Configuration word: the band that the Frequency page follows.
inline constexpr BitField kBand{11, 2};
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

#pragma once

#include "chipprofile.h"

#include <map>
#include <string>
#include <vector>

// The RFM02's command pages by index.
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

} // namespace Rfm02

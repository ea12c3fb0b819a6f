#pragma once

#include "chipprofile.h"

// The RFM01 receiver: ten commands, the program Orvanne.
const ChipProfile& rfm01Profile();

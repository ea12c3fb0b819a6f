#pragma once

#include "chipprofile.h"

// The RFM12 transceiver: twelve commands, the program Pellinor.
const ChipProfile& rfm12Profile();

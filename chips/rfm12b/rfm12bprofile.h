#pragma once

#include "chipprofile.h"

// The RFM12B transceiver: fourteen commands, the program Tarnwick.
const ChipProfile& rfm12bProfile();

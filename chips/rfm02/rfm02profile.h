#pragma once

#include "chipprofile.h"

// The RFM02 transmitter: nine commands and an About page, the program Quessel.
const ChipProfile& rfm02Profile();

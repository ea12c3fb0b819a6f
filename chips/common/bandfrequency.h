#pragma once

#include "rangeclamp.h"

#include <string>

// The constants of one frequency band: the centre frequency in MHz is
// 10 x c1 x (c2 + F / 4000) for the 12-bit frequency parameter F.
struct BandConstants {
    int c1;
    int c2;
};

// The frequency parameter F that an entry may set; the bit boxes and the hex
// field can set any 12-bit value, the frequency entries only these.
inline constexpr RegisterRange kFrequencyParameterRange{"f0...f11", 96, 3903};

double centreFrequency(BandConstants band, unsigned f);
std::string centreFrequencyText(BandConstants band, unsigned f);

// F for a centre frequency in MHz, before rounding.
double frequencyParameter(BandConstants band, double megahertz);

// The conversion as text, for the user: "centre frequency = 10 MHz x C1 x
// (C2 + F / 4000)", and for one band its constants and what they give:
// "C1 = 1, C2 = 43: 430 MHz + F x 2.5 kHz".
std::string centreFrequencyFormula();
std::string bandFormula(BandConstants band);

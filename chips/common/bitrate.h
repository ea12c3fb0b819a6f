#pragma once

#include <string>

// Bit rates of the modules' data rate commands: 10000 / 29 kbps divided by
// R + 1 and by the prescaler, which is 8 where a cs bit is set and 1 where the
// chip has none or it is clear.
inline constexpr double kBitRateClockKbps = 10000;
inline constexpr double kBitRateClockDivider = 29;
inline constexpr double kBitRateBase = kBitRateClockKbps / kBitRateClockDivider;
inline constexpr unsigned kPrescaledDivisor = 8;

unsigned prescalerDivisor(bool cs);

double bitRate(unsigned r, unsigned divisor);
std::string bitRateText(unsigned r, unsigned divisor);

// R for a bit rate in kbps, before rounding; the rate must not be 0.
double bitRateParameter(double kbps, unsigned divisor);

// The conversion as text, for the user: "bit rate = 10000 kbps / 29 / (R + 1)",
// followed by " / (1 + 7 x cs)" where the chip has the prescaler.
std::string bitRateFormula(bool prescaled);

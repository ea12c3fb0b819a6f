#pragma once

#include <string>

// Bit rates of the modules' data rate commands: 10000 / 29 kbps divided by
// R + 1 and by the prescaler, which is 8 where a cs bit is set and 1 where the
// chip has none or it is clear.
inline constexpr double kBitRateBase = 344.82758620689657;

unsigned prescalerDivisor(bool cs);

double bitRate(unsigned r, unsigned divisor);
std::string bitRateText(unsigned r, unsigned divisor);

// R for a bit rate in kbps, before rounding; the rate must not be 0.
double bitRateParameter(double kbps, unsigned divisor);

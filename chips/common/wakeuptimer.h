#pragma once

#include <cstdint>
#include <string>

// The wake-up timer's period: M x 2^R ms for the mantissa M (0..255) and the
// exponent R (0..31); exact, at most 547608330240 ms.
std::uint64_t wakeUpPeriod(unsigned r, unsigned m);
std::string wakeUpPeriodText(unsigned r, unsigned m); // "300 ms"

// The low duty-cycle in percent, (2 x D + 1) / M x 100, shown as the first six
// characters of its decimal form and "%"; "N/A" while the mantissa M is 0.
std::string dutyCycleText(unsigned d, unsigned m);

#pragma once

#include <string>

// The wake-up timer's period in ms for the mantissa M (0..255) and the
// exponent R (0..31): factor x M x 2^R + offset. With factor 1 and no offset
// the period is a whole number, at most 547608330240 ms.
struct WakeUpScale {
    double factor = 1;
    double offsetMs = 0;
};

double wakeUpPeriod(const WakeUpScale& scale, unsigned r, unsigned m);
std::string wakeUpPeriodText(const WakeUpScale& scale, unsigned r, unsigned m); // "300 ms"

// The low duty-cycle in percent, (2 x D + 1) / M x 100, shown as the first six
// characters of its decimal form and "%"; "N/A" while the mantissa M is 0.
std::string dutyCycleText(unsigned d, unsigned m);

// The conversions as text, for the user: "T = M x 2^R ms" or, with a factor
// and an offset, "T = (1.03 x M x 2^R + 0.5) ms"; "duty-cycle = (2 x D + 1) /
// M x 100 %".
std::string wakeUpPeriodFormula(const WakeUpScale& scale);
std::string dutyCycleFormula();

#pragma once

#include <string>

// The low battery detector threshold: `lowest` volts at step 0 of its 5-bit
// register field, and 0.1 V more per step.
struct ThresholdScale {
    double lowest;
};

// The detectors that start at 2.2 V.
inline constexpr ThresholdScale kThresholdFrom2V2{2.2};

double thresholdVoltage(const ThresholdScale& scale, unsigned step);
std::string thresholdVoltageText(const ThresholdScale& scale, unsigned step);

// The step for a voltage, before rounding.
double thresholdStep(const ThresholdScale& scale, double volts);

#pragma once

#include <string>

// The low battery detector threshold: 2.2 V plus 0.1 V per step of its 5-bit
// register field.
double thresholdVoltage(unsigned step);
std::string thresholdVoltageText(unsigned step);

// The step for a voltage, before rounding.
double thresholdStep(double volts);

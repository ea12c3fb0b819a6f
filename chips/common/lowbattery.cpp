#include "lowbattery.h"

#include "arithmetic.h"

namespace {
constexpr double kLowestThreshold = 2.2;
constexpr double kThresholdStep = 0.1;
} // namespace

double thresholdVoltage(unsigned step)
{
    return kLowestThreshold + kThresholdStep * static_cast<double>(step);
}

std::string thresholdVoltageText(unsigned step)
{
    return Arithmetic::shortestDecimal(thresholdVoltage(step));
}

double thresholdStep(double volts)
{
    return (volts - kLowestThreshold) / kThresholdStep;
}

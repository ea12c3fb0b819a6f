#include "lowbattery.h"

#include "arithmetic.h"

namespace {
constexpr double kThresholdStep = 0.1;
} // namespace

double thresholdVoltage(const ThresholdScale& scale, unsigned step)
{
    return scale.lowest + kThresholdStep * static_cast<double>(step);
}

std::string thresholdVoltageText(const ThresholdScale& scale, unsigned step)
{
    return Arithmetic::shortestDecimal(thresholdVoltage(scale, step));
}

double thresholdStep(const ThresholdScale& scale, double volts)
{
    return (volts - scale.lowest) / kThresholdStep;
}

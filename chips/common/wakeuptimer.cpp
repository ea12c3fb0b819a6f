#include "wakeuptimer.h"

#include "arithmetic.h"

#include <cstdint>

namespace {

// A constant of a formula as the user reads it: "0.5", where the shortest
// decimal form of the labels writes ".5".
std::string constantText(double value)
{
    const std::string text = Arithmetic::shortestDecimal(value);
    return text.front() == '.' ? "0" + text : text;
}

} // namespace

double wakeUpPeriod(const WakeUpScale& scale, unsigned r, unsigned m)
{
    // M x 2^R is below 2^40 and so exact as a double.
    const std::uint64_t ticks = static_cast<std::uint64_t>(m & 0xFFu) << (r & 0x1Fu);
    return scale.factor * static_cast<double>(ticks) + scale.offsetMs;
}

std::string wakeUpPeriodText(const WakeUpScale& scale, unsigned r, unsigned m)
{
    return Arithmetic::shortestDecimal(wakeUpPeriod(scale, r, m)) + " ms";
}

std::string wakeUpPeriodFormula(const WakeUpScale& scale)
{
    std::string ticks = "M x 2^R";
    if (scale.factor != 1.0)
        ticks = constantText(scale.factor) + " x " + ticks;
    if (scale.offsetMs == 0.0)
        return "T = " + ticks + " ms";
    return "T = (" + ticks + " + " + constantText(scale.offsetMs) + ") ms";
}

std::string dutyCycleText(unsigned d, unsigned m)
{
    if (m == 0)
        return "N/A";
    const double percent = (2.0 * d + 1.0) / static_cast<double>(m) * 100.0;
    // The label has room for six characters; they are cut, not rounded.
    return Arithmetic::shortestDecimal(percent).substr(0, 6) + "%";
}

std::string dutyCycleFormula()
{
    return "duty-cycle = (2 x D + 1) / M x 100 %";
}

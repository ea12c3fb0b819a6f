#include "wakeuptimer.h"

#include "arithmetic.h"

std::uint64_t wakeUpPeriod(unsigned r, unsigned m)
{
    return static_cast<std::uint64_t>(m & 0xFFu) << (r & 0x1Fu);
}

std::string wakeUpPeriodText(unsigned r, unsigned m)
{
    return std::to_string(wakeUpPeriod(r, m)) + " ms";
}

std::string dutyCycleText(unsigned d, unsigned m)
{
    if (m == 0)
        return "N/A";
    const double percent = (2.0 * d + 1.0) / static_cast<double>(m) * 100.0;
    // The label has room for six characters; they are cut, not rounded.
    return Arithmetic::shortestDecimal(percent).substr(0, 6) + "%";
}

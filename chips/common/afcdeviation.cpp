#include "afcdeviation.h"

#include "arithmetic.h"

#include <array>

namespace {

// Resolution steps up and down that each range limit allows.
struct Steps {
    int up;
    int down;
};
constexpr std::array<Steps, 4> kRangeLimits{{{0, 0}, {15, -16}, {7, -8}, {3, -4}}};

} // namespace

std::string afcDeviationText(double fres, unsigned rangeLimit, const std::string& unit)
{
    if (rangeLimit == 0 || rangeLimit >= kRangeLimits.size())
        return "N/A";
    const Steps steps = kRangeLimits[rangeLimit];
    std::string text = "+";
    text += Arithmetic::shortestDecimal(fres * steps.up);
    text += unit;
    text += " to ";
    text += Arithmetic::shortestDecimal(fres * steps.down);
    text += unit;
    return text;
}

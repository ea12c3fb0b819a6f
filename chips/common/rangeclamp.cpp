#include "rangeclamp.h"

#include "arithmetic.h"
#include "editor.h"

RangeMessageText lowerThanMessage(const RegisterRange& range)
{
    const std::string bound = std::to_string(range.low);
    return {"Calculated value for " + std::string(range.field) + " was lower than " + bound + "dec.",
            "Reset to " + bound + "."};
}

RangeMessageText biggerThanMessage(const RegisterRange& range)
{
    const std::string bound = std::to_string(range.high);
    return {"Calculated value for " + std::string(range.field) + " was bigger than " + bound + "dec.",
            "Reset to " + bound + "."};
}

std::int64_t clampWithMessage(Editor& editor, const RegisterRange& range, double value)
{
    const Arithmetic::Rounded rounded = Arithmetic::roundIntoRange(value, range.low, range.high);
    if (rounded.bound == Arithmetic::Bound::Below) {
        const RangeMessageText text = lowerThanMessage(range);
        editor.rangeMessage(text.line1, text.line2);
    } else if (rounded.bound == Arithmetic::Bound::Above) {
        const RangeMessageText text = biggerThanMessage(range);
        editor.rangeMessage(text.line1, text.line2);
    }
    return rounded.value;
}

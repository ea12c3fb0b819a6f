#include "bitrate.h"

#include "arithmetic.h"

unsigned prescalerDivisor(bool cs)
{
    return cs ? kPrescaledDivisor : 1u;
}

double bitRate(unsigned r, unsigned divisor)
{
    return kBitRateBase / (static_cast<double>(r) + 1.0) / static_cast<double>(divisor);
}

std::string bitRateText(unsigned r, unsigned divisor)
{
    return Arithmetic::shortestDecimal(bitRate(r, divisor));
}

double bitRateParameter(double kbps, unsigned divisor)
{
    return kBitRateBase / static_cast<double>(divisor) / kbps - 1.0;
}

std::string bitRateFormula(bool prescaled)
{
    std::string text = "bit rate = " + Arithmetic::shortestDecimal(kBitRateClockKbps) + " kbps / "
        + Arithmetic::shortestDecimal(kBitRateClockDivider) + " / (R + 1)";
    // The prescaler divides by 1 with cs clear and by 8 with it set.
    if (prescaled)
        text += " / (1 + " + std::to_string(kPrescaledDivisor - 1) + " x cs)";
    return text;
}

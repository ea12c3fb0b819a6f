#include "bitrate.h"

#include "arithmetic.h"

unsigned prescalerDivisor(bool cs)
{
    return cs ? 8u : 1u;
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

#include "bandfrequency.h"

#include "arithmetic.h"

double centreFrequency(BandConstants band, unsigned f)
{
    return 10.0 * band.c1 * (band.c2 + static_cast<double>(f) / 4000.0);
}

std::string centreFrequencyText(BandConstants band, unsigned f)
{
    return Arithmetic::shortestDecimal(centreFrequency(band, f));
}

double frequencyParameter(BandConstants band, double megahertz)
{
    return 4000.0 * (megahertz / (10.0 * band.c1) - band.c2);
}

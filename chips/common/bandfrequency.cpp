#include "bandfrequency.h"

#include "arithmetic.h"

namespace {

// f0 = 10 MHz x C1 x (C2 + F / 4000).
constexpr double kMegahertzPerC1 = 10.0;
constexpr double kStepsPerC2 = 4000.0;

} // namespace

double centreFrequency(BandConstants band, unsigned f)
{
    return kMegahertzPerC1 * band.c1 * (band.c2 + static_cast<double>(f) / kStepsPerC2);
}

std::string centreFrequencyText(BandConstants band, unsigned f)
{
    return Arithmetic::shortestDecimal(centreFrequency(band, f));
}

double frequencyParameter(BandConstants band, double megahertz)
{
    return kStepsPerC2 * (megahertz / (kMegahertzPerC1 * band.c1) - band.c2);
}

std::string centreFrequencyFormula()
{
    return "centre frequency = " + Arithmetic::shortestDecimal(kMegahertzPerC1) + " MHz x C1 x (C2 + F / "
        + Arithmetic::shortestDecimal(kStepsPerC2) + ")";
}

std::string bandFormula(BandConstants band)
{
    const double stepKilohertz = kMegahertzPerC1 * band.c1 / kStepsPerC2 * 1000.0;
    return "C1 = " + std::to_string(band.c1) + ", C2 = " + std::to_string(band.c2) + ": "
        + Arithmetic::shortestDecimal(centreFrequency(band, 0)) + " MHz + F x " + Arithmetic::shortestDecimal(stepKilohertz)
        + " kHz";
}

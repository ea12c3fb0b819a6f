#include "listitems.h"

#include "arithmetic.h"

std::vector<std::string> fourBandNames()
{
    return {"315 MHz", "433 MHz", "868 MHz", "915 MHz"};
}

std::vector<std::string> crystalCapacitorItems()
{
    std::vector<std::string> items;
    for (int x = 0; x < 16; ++x)
        items.push_back(Arithmetic::shortestDecimal(8.5 + 0.5 * x) + " pF");
    return items;
}

std::vector<std::string> outputPowerItems()
{
    std::vector<std::string> items;
    for (int p = 0; p < 8; ++p)
        items.push_back(std::to_string(-3 * p) + " dB");
    return items;
}

std::vector<std::string> receiverBandwidthItems()
{
    // The blank before 67 aligns it under the three-digit bandwidths.
    return {"reserved", "400 kHz", "340 kHz", "270 kHz", "200 kHz", "134 kHz", " 67 kHz", "reserved"};
}

std::vector<std::string> lnaGainItems()
{
    return {"0 dB", "-6 dB", "-14 dB", "-20 dB"};
}

std::vector<std::string> clockOutputItems()
{
    return {"1 MHz", "1.25 MHz", "1.66 MHz", "2 MHz", "2.5 MHz", "3.33 MHz", "5 MHz", "10 MHz"};
}

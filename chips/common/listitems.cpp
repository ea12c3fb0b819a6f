#include "listitems.h"

#include "arithmetic.h"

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

std::vector<std::string> clockOutputItems()
{
    return {"1 MHz", "1.25 MHz", "1.66 MHz", "2 MHz", "2.5 MHz", "3.33 MHz", "5 MHz", "10 MHz"};
}

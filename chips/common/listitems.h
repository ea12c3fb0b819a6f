#pragma once

#include <string>
#include <vector>

// Items of the drop-down lists that several modules show alike; item i stands
// for the register value i.

// Crystal load capacitor, x3...x0: 8.5 pF to 16 pF in steps of 0.5 pF.
std::vector<std::string> crystalCapacitorItems();

// Output power, three bits: 0 dB down to -21 dB in steps of 3 dB.
std::vector<std::string> outputPowerItems();

// Clock output frequency, the clock divider's three bits.
std::vector<std::string> clockOutputItems();

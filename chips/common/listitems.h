#pragma once

#include <string>
#include <vector>

// Items of the drop-down lists that several modules show alike; item i stands
// for the register value i.

// Names of the bands of the modules that have no reserved band.
std::vector<std::string> fourBandNames();

// Crystal load capacitor, x3...x0: 8.5 pF to 16 pF in steps of 0.5 pF.
std::vector<std::string> crystalCapacitorItems();

// Output power, three bits: 0 dB down to -21 dB in steps of 3 dB.
std::vector<std::string> outputPowerItems();

// Receiver baseband bandwidth, i2...i0: 400 kHz down to 67 kHz, the first
// and last codes reserved.
std::vector<std::string> receiverBandwidthItems();

// The transceivers' LNA gain, g1 g0: 0 dB down to -20 dB.
std::vector<std::string> lnaGainItems();

// Clock output frequency, the clock divider's three bits.
std::vector<std::string> clockOutputItems();

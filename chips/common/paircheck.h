#pragma once

#include "pairing.h"

#include <string>
#include <vector>

// Whether two modules' setups can talk: the sender's words against the
// receiver's, each read through its own pages (the values the window shows),
// so the check and the window can never disagree.
namespace PairCheck {

// A module sends when it has a frequency deviation, receives when it has a
// receiver bandwidth.
bool sends(const Editor& editor);
bool receives(const Editor& editor);

// What a setup does on air, in one line: "868 MHz, 49.261 kbps, ±90 kHz,
// BW 134 kHz, AFC +315/-320 kHz, sync 2D D4, 0 dB".
std::string summary(const Editor& editor);

// The rows of the link from `sender` to `receiver`.
std::vector<Row> checkLink(const Editor& sender, const Editor& receiver, const Options& options);

// Where the parts of the link from `sender` to `receiver` sit on the
// frequency axis, from the same values as its rows.
Spectrum spectrum(const Editor& sender, const Editor& receiver, const Options& options);

// The offsets that an AFC with range limit `rangeLimit` (0 to 3, the rl
// field) removes, in kHz, for the band's resolution `fres`: up and down.
struct AfcRange {
    double up = 0;
    double down = 0;
};
AfcRange afcRange(double fres, unsigned rangeLimit);

// The largest relative bit rate error (a fraction) that the clock recovery
// follows over runs of `runLength` equal bits, slow or fast.
double rateLimit(bool fast, int runLength);

// What the terminal's pair check needs, with `programs` to pair with.
Partners partners(std::map<std::string, std::function<const ChipProfile&()>> programs,
    std::map<std::string, std::string> modules = {});

} // namespace PairCheck

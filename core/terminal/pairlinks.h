#pragma once

#include "pairing.h"

#include <string>
#include <vector>

class Editor;
struct ChipProfile;

namespace Terminal {

// One side of a pair: its program, its setup and where the setup comes from.
struct PairSide {
    const ChipProfile& profile;
    const Editor& editor;
    std::string setup;
};

// "Tarnwick (RFM12B)".
std::string sideName(const PairSide& side);

// One direction that carries data: who sends, who receives, and the rows
// of its check.
struct PairLink {
    const PairSide* sender = nullptr;
    const PairSide* receiver = nullptr;
    std::vector<PairCheck::Row> rows;
};

// The directions between two sides that carry data, the first side's
// sending first: none when neither sends to a side that receives.
std::vector<PairLink> pairLinks(const PairCheck::Partners& partners, const PairSide& first, const PairSide& second,
    const PairCheck::Options& options);

// Why no direction carries data: "Quessel (RFM02) only sends and Quessel
// (RFM02) only sends".
std::string noLinkReason(const PairCheck::Partners& partners, const PairSide& first, const PairSide& second);

// The program of `partners` whose settings file `text` is, by its title
// line ("Quessel - Config"); "" when it names none.
std::string settingsProgram(const PairCheck::Partners& partners, const std::string& text);

} // namespace Terminal

#pragma once

#include <string>
#include <vector>

class Editor;

// Whether two modules' setups can talk: the sender's words against the
// receiver's, each read through its own pages (the values the window shows),
// so the check and the window can never disagree.
namespace PairCheck {

struct Options {
    double ppm = 10;          // crystal tolerance of each side
    double rateTolerance = 1; // per cent of the receiver's bit rate
};

// One check: the values of both sides in physical units, the formula with
// the numbers put in, and whether it passes.
struct Row {
    std::string check;
    std::string sender;
    std::string receiver;
    std::string formula;
    bool ok = true;
};

// A module sends when it has a frequency deviation, receives when it has a
// receiver bandwidth.
bool sends(const Editor& editor);
bool receives(const Editor& editor);

// The rows of the link from `sender` to `receiver`.
std::vector<Row> checkLink(const Editor& sender, const Editor& receiver, const Options& options);

} // namespace PairCheck

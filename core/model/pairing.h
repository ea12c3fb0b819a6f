#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class Editor;
struct ChipProfile;

// The pair check between this program's setup and another program's: what
// the terminal needs of it. The checks read values that the chips' pages
// show and the other programs come from the registry of programs, so both
// are handed in from above the model.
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

struct Partners {
    // The programs that a setup can be paired with, by name.
    std::map<std::string, std::function<const ChipProfile&()>> programs;
    // Whether a module sends, receives.
    std::function<bool(const Editor&)> sends;
    std::function<bool(const Editor&)> receives;
    // The rows of the link from `sender` to `receiver`.
    std::function<std::vector<Row>(const Editor& sender, const Editor& receiver, const Options&)> checkLink;
};

} // namespace PairCheck

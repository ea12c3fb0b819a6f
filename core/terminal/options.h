#pragma once

#include "pairing.h"

#include <optional>
#include <string>
#include <vector>

namespace Terminal {

enum class Mode { None, Decode, Listing, Diff, Import, Pair };

struct Options {
    Mode mode = Mode::None;
    bool help = false;
    bool version = false;
    bool pic = false;
    bool noComments = false;
    bool shortComments = false;
    bool crlf = false;
    std::optional<std::string> prefix;
    std::optional<std::string> pair; // PROGRAM:FILE
    std::optional<std::string> ppm;
    std::optional<std::string> rateTolerance;
    PairCheck::Options pairOptions;
    bool dryRun = false;
    bool json = false;
    std::vector<std::string> words; // the arguments that are not options: words, files, setups
    bool inputIsTerminal = false;   // standard input is typed at a terminal
};

// Reads the arguments into `options`; gives the first error, or "". Help and
// version are noted even when an error follows, since they win over it.
std::string parseArguments(std::vector<std::string> arguments, Options& options);

} // namespace Terminal

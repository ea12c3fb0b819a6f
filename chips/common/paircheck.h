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

// The rows of the link from `sender` to `receiver`.
std::vector<Row> checkLink(const Editor& sender, const Editor& receiver, const Options& options);

// What the terminal's pair check needs, with `programs` to pair with.
Partners partners(std::map<std::string, std::function<const ChipProfile&()>> programs);

} // namespace PairCheck

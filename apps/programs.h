#pragma once

#include <functional>
#include <map>
#include <string>

struct ChipProfile;

// The programs of the registry (apps/CMakeLists.txt) by name, each with its
// chip's profile.
const std::map<std::string, std::function<const ChipProfile&()>>& programs();

namespace PairCheck {
struct Partners;
}

// The programs of the registry with the pair check between their setups,
// for the terminal's --pair.
const PairCheck::Partners& pairPartners();

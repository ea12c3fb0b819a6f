#pragma once

#include <functional>
#include <map>
#include <string>

struct ChipProfile;

// The four programs by name, each with its chip's profile.
const std::map<std::string, std::function<const ChipProfile&()>>& programs();

#pragma once

#include <string>
#include <vector>

struct ChipProfile;

// What the compiler cannot check of a chip's profile: every free bit of every
// command has exactly one caption and every fixed bit none, control names are
// unique, the table and the pages have the same size, the settings order names
// every command once, and the refresh order writes every page and reads no
// shared value before the step that writes it. Gives one line per fault; an
// empty list for a sound profile. The unit tests run it for every chip, and
// debug builds at start-up.
std::vector<std::string> validate(const ChipProfile& profile);

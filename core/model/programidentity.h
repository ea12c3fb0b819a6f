#pragma once

#include "chipprofile.h"

#include <string_view>

// Who a program is, as its registry line says: the one place where its name,
// module, version and colour are written. The desktop entry, the metainfo,
// the man page and the package description are made from the same line.
struct ProgramIdentity {
    std::string_view name;    // "Quessel"
    std::string_view module;  // "RFM02"
    std::string_view kind;    // "transmitter"
    Version version;
    Rgb colour;
    std::string_view summary; // "Compute the command words of RFM02 radio transmitters"
};

// The profile's title, version, window colour, credits and the module name
// that heads each listing entry ("RFM02 - ").
void applyIdentity(ChipProfile& profile, const ProgramIdentity& identity);

// An "About..." page: the program's name, what it computes, who wrote it.
InfoPage aboutPage(const ProgramIdentity& identity);

#include "programidentity.h"

#include <string>

void applyIdentity(ChipProfile& profile, const ProgramIdentity& identity)
{
    const std::string module(identity.module);
    profile.title = identity.name;
    profile.version = identity.version;
    profile.background = identity.colour;
    profile.credits = module + " command words, bit by bit - by the RFM tools team";
    profile.headerPrefix = module + " - ";
}

InfoPage aboutPage(const ProgramIdentity& identity)
{
    return {"About...",
        {{std::string(identity.name), true},
         {"Computes the command words of the " + std::string(identity.module) + " " + std::string(identity.kind) + " module.",
          false},
         {"Written by the RFM tools team.", false},
         {"Free to use in any firmware.", false}}};
}

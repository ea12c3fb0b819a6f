#include "programs.h"

#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"

const std::map<std::string, std::function<const ChipProfile&()>>& programs()
{
    static const std::map<std::string, std::function<const ChipProfile&()>> table{
        {"Tarnwick", rfm12bProfile},
        {"Pellinor", rfm12Profile},
        {"Quessel", rfm02Profile},
        {"Orvanne", rfm01Profile},
    };
    return table;
}

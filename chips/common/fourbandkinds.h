#pragma once

#include "afcpage.h"
#include "commanddecl.h"
#include "dataratepage.h"
#include "frequencypage.h"

#include <span>

// The Frequency, Datarate and AFC page kinds of a module whose four bands all
// take a frequency, whose bit rate has the cs prescaler and whose AFC works
// in offset mode (the RFM12 and the RFM01).
struct FourBandKinds {
    FrequencyPageKind frequency;
    DataratePageKind datarate;
    AfcPageKind afc;
};

// The kinds for the commands of a page order: its Configuration (with the
// band field b), Frequency, Datarate and AFC commands.
FourBandKinds fourBandKinds(std::span<const CommandDecl* const> order);

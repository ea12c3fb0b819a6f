#pragma once

#include "chipprofile.h"
#include "commandword.h"
#include "rangeclamp.h"

#include <optional>
#include <string>

// The Datarate page: the bit rate in kbps and the parameter R, computed from
// each other. Where the chip has a prescaler bit (cs), the rate entry takes
// it as it is set and never changes it.
struct DataratePageKind {
    int page;
    BitField r;
    std::optional<BitField> prescaler;
    RegisterRange range;        // "r6...r0", 0 to 127
    std::string rCaption;       // "r6 ... r0 :"
};

// Rows, handlers and comment line of the page; the bit rate itself is written
// by refreshBitRate, a step of its own in the refresh order.
// The rate of the RFM12 family: R in bits 6...0 behind the cs prescaler in bit 7.
DataratePageKind prescaledDatarateKind(int page);

CommandPage dataratePage(const DataratePageKind& kind);
void refreshBitRate(Editor& editor, const DataratePageKind& kind);

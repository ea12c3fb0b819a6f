#pragma once

#include "bandfrequency.h"
#include "chipprofile.h"
#include "commandword.h"

#include <array>
#include <optional>

// The Frequency page: the centre frequency in MHz and the parameter f11...f0,
// computed from each other through the band that the Configuration word
// selects. A band without constants ("reserved") shows "N/A" and takes no
// frequency.
struct FrequencyPageKind {
    int page;
    int configurationPage;
    BitField band;                                 // in the Configuration word
    std::array<std::optional<BandConstants>, 4> bands; // by band index
};

// Rows, handlers and comment line of the page; the centre frequency itself is
// written by refreshCentreFrequency, which the refresh order runs after the
// Configuration page and which follows every change of the band or of F.
// The bands of the modules that have no reserved band, by band index:
// 315, 433, 868 and 915 MHz.
std::array<std::optional<BandConstants>, 4> fourBands();

CommandPage frequencyPage(const FrequencyPageKind& kind);
void refreshCentreFrequency(Editor& editor, const FrequencyPageKind& kind);

#pragma once

#include "chipprofile.h"
#include "commandword.h"

#include <array>
#include <string>
#include <vector>

// The AFC page: automatic mode, range limit, and the frequency resolution and
// largest deviation of the band that the Configuration word selects. The
// resolution follows the band whenever the Configuration page names it; the
// deviation is computed from the resolution as its label shows it.
struct AfcPageKind {
    int page;
    int configurationPage;
    BitField band;                         // in the Configuration word
    std::array<const char*, 4> resolutions; // the fres label by band index
    bool band0HasNoDeviation;              // band 0 is "reserved": no deviation
    const char* unit;                      // follows each number of the deviation
    std::vector<std::string> autoModes;    // the automatic mode items, a = 0 first
};

// The AFC whose modes keep an offset ("Offset VDI=h", "Offset always"): the
// 315 MHz band has the resolution of the 433 MHz band, every band has a
// deviation, written without a blank before "kHz".
AfcPageKind offsetModeAfcKind(int page, int configurationPage, BitField band);

CommandPage afcPage(const AfcPageKind& kind);
void fillAfcLists(Editor& editor, const AfcPageKind& kind);
// The band label of the AFC page, then its resolution and deviation; the
// Configuration page calls it after writing its band list.
void showAfcBand(Editor& editor, const AfcPageKind& kind);

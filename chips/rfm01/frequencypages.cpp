// The page kinds that the RFM01 shares with the other modules, with its
// constants: four bands that all take a frequency, the 7-bit rate parameter
// behind the cs prescaler, and the AFC resolution of each band.

#include "rfm01pages.h"

namespace Rfm01 {

const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{kFrequency, kConfiguration, kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind{kDatarate, {0, 7}, BitField{7, 1}, {"r6...r0", 0, 127}, "r6 ... r0 :"};
    return kind;
}

const AfcPageKind& afcKind()
{
    // The 315 MHz band has the resolution of the 433 MHz band; the deviation
    // is written without a blank before its unit.
    static const AfcPageKind kind{kAfc, kConfiguration, kBand, {"2.5", "2.5", "5.0", "7.5"}, false, "kHz",
        {"Off", "Run once", "Offset VDI=h", "Offset always"}};
    return kind;
}

} // namespace Rfm01

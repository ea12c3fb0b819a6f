// The page kinds that the RFM01 shares with the other modules, with its
// constants: four bands that all take a frequency, the 7-bit rate parameter
// behind the cs prescaler, and the AFC resolution of each band.

#include "rfm01pages.h"

namespace Rfm01 {

const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{pageOf(Commands::frequency), pageOf(Commands::configuration), kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind = prescaledDatarateKind(pageOf(Commands::datarate));
    return kind;
}

const AfcPageKind& afcKind()
{
    static const AfcPageKind kind = offsetModeAfcKind(pageOf(Commands::afc), pageOf(Commands::configuration), kBand);
    return kind;
}

} // namespace Rfm01

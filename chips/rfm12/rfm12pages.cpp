// The page kinds that the RFM12 shares with the RFM12B, with its constants:
// every band has its constants (band 0 is the 315 MHz band), the 7-bit rate
// parameter behind the cs prescaler, and the AFC in offset mode.

#include "rfm12profile.h"

#include "afcpage.h"
#include "dataratepage.h"
#include "frequencypage.h"

namespace Rfm12 {

// Every band has its constants: band 0 is the 315 MHz band.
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

} // namespace Rfm12

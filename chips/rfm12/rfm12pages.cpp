// The page kinds that the RFM12 shares with the RFM12B, with its constants:
// every band has its constants (band 0 is the 315 MHz band), the 7-bit rate
// parameter behind the cs prescaler, and the AFC in offset mode.

#include "rfm12profile.h"

#include "fourbandkinds.h"

namespace Rfm12 {

const FourBandKinds& kinds()
{
    static const FourBandKinds all = fourBandKinds(Commands::kPageOrder);
    return all;
}

} // namespace Rfm12

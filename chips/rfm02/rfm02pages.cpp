#include "rfm02profile.h"

#include "listitems.h"
#include "pagecontrols.h"

// The RFM02's constants for the page kinds it shares: its band table, whose
// first band is 315 MHz, its 8-bit rate parameter without a prescaler, and
// the fields of its Configuration, Power Setting, Sleep and PLL pages.

namespace Rfm02 {

const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{pageOf(Commands::frequency), pageOf(Commands::configuration), kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind{pageOf(Commands::datarate), Commands::datarate.field("r").field(), std::nullopt,
        {"r7...r0", 0, 255}, "r7 ... r0 :"};
    return kind;
}

const TransmitterConfigurationKind& configurationKind()
{
    // Each step of m widens the FSK deviation by 30 kHz.
    static const TransmitterConfigurationKind kind{frequencyKind(), fourBandNames(),
        fieldOf(Commands::configuration, "x"), {Controls::cboClockOutput, fieldOf(Commands::configuration, "d")},
        fieldOf(Commands::configuration, "m"), Commands::configuration.field("ms").lsb, 30};
    return kind;
}

const ListField& outputPower()
{
    static const ListField list{Controls::cboTXPower, fieldOf(Commands::powerSetting, "p")};
    return list;
}

const HexSubField& sleepCount()
{
    static const HexSubField count{Controls::txtSleepD, fieldOf(Commands::sleep, "s"), 2};
    return count;
}

const CodedListField& pllCurrent()
{
    // The list runs 25%, 33%, 50%, 100%; c1 c0 code them as 01, 11, 00, 10.
    static const CodedListField list{Controls::cboPLL, fieldOf(Commands::pll, "c"), {0b01, 0b11, 0b00, 0b10}};
    return list;
}

} // namespace Rfm02

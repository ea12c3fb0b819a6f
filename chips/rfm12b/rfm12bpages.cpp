#include "rfm12bprofile.h"

#include "editor.h"
#include "pagecontrols.h"
#include "pagepieces.h"
#include "timerpages.h"

#include <string>
#include <vector>

// The page kinds that the RFM12B shares with the other modules, with its
// constants: the band table, whose band 0 is reserved, the 7-bit rate
// parameter behind the cs prescaler, and the AFC resolution of each band.

namespace Rfm12b {

const FrequencyPageKind& frequencyKind()
{
    // Band 0 is "reserved": no centre frequency.
    static const FrequencyPageKind kind{
        pageOf(Commands::frequency), pageOf(Commands::configuration), kBand, {std::nullopt, BandConstants{1, 43}, BandConstants{2, 43}, BandConstants{3, 30}}};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind = prescaledDatarateKind(pageOf(Commands::datarate));
    return kind;
}

const AfcPageKind& afcKind()
{
    // The reserved band has neither a resolution nor a deviation.
    static const AfcPageKind kind{pageOf(Commands::afc), pageOf(Commands::configuration), kBand, {"N/A", "2.5", "5.0", "7.5"}, true, " kHz",
        {"Off", "Run once", "Keep offset when VDI=h", "Keep offset when VDI=x"}};
    return kind;
}

} // namespace Rfm12b

// The fields of the Synchron Pattern and PLL pages.

namespace Rfm12b {

const HexSubField& synchronPattern()
{
    static const HexSubField pattern{Controls::txtSynchronPattern, Commands::fieldOf(Commands::synchronPattern, "b"), 2};
    return pattern;
}

const ListField& slewRate()
{
    static const ListField list{Controls::cboClockSlewRate, Commands::fieldOf(Commands::pll, "ob")};
    return list;
}

const ListField& pllBandwidth()
{
    static const ListField list{Controls::cboPLLBW, Commands::fieldOf(Commands::pll, "bw0")};
    return list;
}

// The RFM12B's data sheet draws V as v3...v0 with bit 4 at 0. Bit 4 stays
// editable, as the word's layout has it; while it is set, a comment line
// after the voltage says so.
CommandPage lowBatteryPage()
{
    constexpr int kThresholdTopBit = 4;
    constexpr int index = pageOf(Commands::lowBattery);
    CommandPage page = lowBatteryClockPage(index, kThresholdRange, kThresholdScale);
    page.behaviour.extendedComments = [lines = page.behaviour.extendedComments](const Editor& e) {
        std::vector<std::string> comments = lines(e);
        if (fieldValue(e, index, {kThresholdTopBit, 1}) != 0)
            comments.insert(comments.begin() + 1, "v4 = 1: the RFM12B data sheet keeps bit 4 at 0 (V from v3...v0)");
        return comments;
    };
    return page;
}

} // namespace Rfm12b

// The Frequency and Datarate pages: the shared page kinds with the RFM02's
// band table, whose first band is 315 MHz, and its 8-bit rate parameter
// without a prescaler.

#include "rfm02pages.h"

namespace Rfm02 {

const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{pageOf(Commands::frequency), pageOf(Commands::configuration), kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind{pageOf(Commands::datarate), {0, 8}, std::nullopt, {"r7...r0", 0, 255}, "r7 ... r0 :"};
    return kind;
}

CommandPage frequencyCommandPage()
{
    return frequencyPage(frequencyKind());
}

CommandPage datarateCommandPage()
{
    return dataratePage(datarateKind());
}

void refreshCentreFrequency(Editor& editor)
{
    ::refreshCentreFrequency(editor, frequencyKind());
}

void refreshBitRate(Editor& editor)
{
    ::refreshBitRate(editor, datarateKind());
}

} // namespace Rfm02

// The Frequency and Datarate pages: the shared page kinds with the RFM12B's
// band table and its 7-bit rate parameter behind the cs prescaler.

#include "rfm12bpages.h"

namespace Rfm12b {

const FrequencyPageKind& frequencyKind()
{
    // Band 0 is "reserved": no centre frequency.
    static const FrequencyPageKind kind{
        kFrequency, kConfiguration, kBand, {std::nullopt, BandConstants{1, 43}, BandConstants{2, 43}, BandConstants{3, 30}}};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind{kDatarate, {0, 7}, BitField{7, 1}, {"r6...r0", 0, 127}, "r6 ... r0 :"};
    return kind;
}

CommandPage frequencyCommandPage()
{
    return frequencyPage(frequencyKind());
}

// The rate entry never changes cs; the note beside the bits says so.
CommandPage datarateCommandPage()
{
    CommandPage page = dataratePage(datarateKind());
    page.note = {{"Note :", true}, {"The bit \"cs\" has to be set /", false}, {"reset manually !", false}};
    return page;
}

void refreshCentreFrequency(Editor& editor)
{
    ::refreshCentreFrequency(editor, frequencyKind());
}

void refreshBitRate(Editor& editor)
{
    ::refreshBitRate(editor, datarateKind());
}

} // namespace Rfm12b

// The receiver's Configuration page: band, crystal load capacitor, receiver
// bandwidth, and the switches of the low battery detector, the wake-up timer,
// the crystal oscillator during sleep and the clock output.

#include "rfm01pages.h"
#include "pagecontrols.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace Rfm01 {

namespace {

constexpr BitField kCapacitor = Commands::configuration.field("x").field();
constexpr BitField kBandwidth = Commands::configuration.field("i").field();
constexpr const char* kBandwidthList = Controls::cboReceiverBW;

// eb, et, ex in bits 10 to 8 and dc in bit 0.
constexpr int kHighestSwitch = 10;
constexpr int kLowestSwitch = 8;
constexpr int kClockOutputSwitch = 0;

} // namespace

void fillReceiverConfigurationLists(Editor& editor)
{
    fillBandCapacitorLists(editor, fourBandNames());
    editor.controls().setItems(kBandwidthList, receiverBandwidthItems());
}

CommandPage receiverConfigurationPage(const FrequencyPageKind& frequency, const AfcPageKind& afc)
{
    const int index = frequency.configurationPage;
    CommandPage page = bandConfigurationPage(frequency, kCapacitor, afc);
    addListRow(page, "Receiver bandwidth :", {kBandwidthList, index, kBandwidth});
    page.behaviour.extendedComments = [index](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, index, kHighestSwitch, kLowestSwitch);
        lines.push_back(bitComment(e, index, kClockOutputSwitch));
        const std::vector<std::string> bandCapacitor = bandCapacitorComments(e);
        lines.insert(lines.end(), bandCapacitor.begin(), bandCapacitor.end());
        lines.push_back("Receiver bandwidth = " + e.controls().selectedItem(kBandwidthList));
        return lines;
    };
    return page;
}

} // namespace Rfm01

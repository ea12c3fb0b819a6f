// The Configuration page (band, crystal load capacitor) and the Power
// Management page (eight switches, no derived controls).

#include "rfm12bpages.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace Rfm12b {

namespace {

constexpr BitField kCapacitor{0, 4};

const BandCapacitorFields kBandCapacitor{kConfiguration, kBand, kCapacitor};

void writeConfiguration(Editor& editor)
{
    writeBandCapacitor(editor, kBandCapacitor);
    // The AFC page names the band too; its resolution and deviation follow it.
    editor.controls().setText("lblAFCband", editor.controls().selectedItem("cboBandSelect"));
    refreshAfcBand(editor);
}

std::vector<std::string> configurationComments(const Editor& editor)
{
    std::vector<std::string> lines = bitComments(editor, kConfiguration, 7, 6);
    const std::vector<std::string> bandCapacitor = bandCapacitorComments(editor);
    lines.insert(lines.end(), bandCapacitor.begin(), bandCapacitor.end());
    return lines;
}

} // namespace

void fillConfigurationLists(Editor& editor)
{
    fillBandCapacitorLists(editor, {"reserved", "433 MHz", "868 MHz", "915 MHz"});
}

CommandPage configurationPage()
{
    CommandPage page;
    page.rows = bandCapacitorRows();
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeConfiguration;
    // Whatever control changed the band, the centre frequency follows it.
    b.afterWordChange = refreshCentreFrequency;
    addBandCapacitorHandlers(b, kBandCapacitor);
    b.extendedComments = configurationComments;
    return page;
}

CommandPage powerManagementPage()
{
    return switchesPage(kPowerManagement, 7, 0);
}

} // namespace Rfm12b

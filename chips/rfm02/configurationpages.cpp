// The Configuration page (band, crystal load capacitor, clock output and FSK
// deviation) and the Power Management page (eight switches, no derived
// controls).

#include "rfm02pages.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "pagepieces.h"
#include "timerpages.h"

#include <string>
#include <vector>

namespace Rfm02 {

namespace {

constexpr BitField kClockDivider{8, 3};
constexpr BitField kCapacitor{4, 4};
constexpr BitField kDeviation{0, 3};
constexpr int kFskSignBit = 3;
// Each step of m widens the FSK deviation by 30 kHz.
constexpr unsigned kDeviationStep = 30;

const BandCapacitorFields kBandCapacitor{kConfiguration, kBand, kCapacitor};
const ListField kClockOutput{"cboClockOutput", kConfiguration, kClockDivider};

void writeConfiguration(Editor& editor)
{
    writeBandCapacitor(editor, kBandCapacitor);
    showListField(editor, kClockOutput);
    const unsigned m = fieldValue(editor, kConfiguration, kDeviation);
    editor.controls().setText("lbldfsk", std::to_string((m + 1) * kDeviationStep) + " kHz");
}

std::vector<std::string> configurationComments(const Editor& editor)
{
    std::vector<std::string> lines = bandCapacitorComments(editor);
    lines.push_back(editor.controls().selectedItem(kClockOutput.control) + " clock output");
    lines.push_back("df(fsk) = " + editor.controls().text("lbldfsk"));
    lines.push_back(bitComment(editor, kConfiguration, kFskSignBit));
    return lines;
}

} // namespace

void fillConfigurationLists(Editor& editor)
{
    fillBandCapacitorLists(editor, {"315 MHz", "433 MHz", "868 MHz", "915 MHz"});
    fillClockOutputList(editor);
}

CommandPage configurationPage()
{
    CommandPage page;
    page.rows = bandCapacitorRows();
    page.rows.push_back({{staticText("Clock Output :"), listItem(kClockOutput.control)}});
    page.rows.push_back({{staticText("df (fsk) :"), labelItem("lbldfsk")}});
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeConfiguration;
    // Whatever control changed the band, the centre frequency follows it.
    b.afterWordChange = refreshCentreFrequency;
    addBandCapacitorHandlers(b, kBandCapacitor);
    b.choices[kClockOutput.control] = [](Editor& e) { chooseListField(e, kClockOutput); };
    b.extendedComments = configurationComments;
    return page;
}

CommandPage powerManagementPage()
{
    return switchesPage(kPowerManagement, 7, 0);
}

} // namespace Rfm02

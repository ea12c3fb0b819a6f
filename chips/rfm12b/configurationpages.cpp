// The Configuration page (band, crystal load capacitor) and the Power
// Management page (eight switches, no derived controls).

#include "rfm12bpages.h"

#include "arithmetic.h"
#include "editor.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace Rfm12b {

namespace {

constexpr BitField kCapacitor{0, 4};

const ListField kBandList{"cboBandSelect", kConfiguration, kBand};
const ListField kCapacitorList{"cboCapSelect", kConfiguration, kCapacitor};
const HexSubField kBandDigit{"txtBandSelect", kConfiguration, kBand, 1};
const HexSubField kCapacitorDigit{"txtCapSelect", kConfiguration, kCapacitor, 1};

void writeConfiguration(Editor& editor)
{
    showListField(editor, kBandList);
    showHexSubField(editor, kBandDigit);
    showListField(editor, kCapacitorList);
    showHexSubField(editor, kCapacitorDigit);
    // The Frequency and AFC pages name the band; the AFC resolution and
    // deviation follow the band.
    const std::string band = editor.controls().selectedItem("cboBandSelect");
    editor.controls().setText("lblFrequencyBand", band);
    editor.controls().setText("lblAFCband", band);
    refreshAfcBand(editor);
}

std::vector<std::string> configurationComments(const Editor& editor)
{
    return {
        bitComment(editor, kConfiguration, 7),
        bitComment(editor, kConfiguration, 6),
        "Select " + editor.controls().selectedItem("cboBandSelect") + " band",
        "Select " + editor.controls().selectedItem("cboCapSelect") + " crystal load capacitor",
    };
}

std::vector<std::string> powerManagementComments(const Editor& editor)
{
    std::vector<std::string> lines;
    for (int bit = 7; bit >= 0; --bit)
        lines.push_back(bitComment(editor, kPowerManagement, bit));
    return lines;
}

} // namespace

void fillConfigurationLists(Editor& editor)
{
    editor.controls().setItems("cboBandSelect", {"reserved", "433 MHz", "868 MHz", "915 MHz"});
    std::vector<std::string> capacitors;
    for (int index = 0; index < 16; ++index)
        capacitors.push_back(Arithmetic::shortestDecimal(8.5 + 0.5 * index) + " pF");
    editor.controls().setItems("cboCapSelect", capacitors);
}

CommandPage configurationPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("b1 ... b0 :"), listItem("cboBandSelect", KeyFilter::SwallowAll), staticText("="),
          fieldItem("txtBandSelect", 1, KeyFilter::DigitTo3), staticText("h")}},
        {{staticText("x3 ... x0 :"), listItem("cboCapSelect", KeyFilter::SwallowAll), staticText("="),
          fieldItem("txtCapSelect", 1, KeyFilter::Hex), staticText("h")}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeConfiguration;
    // Whatever control changed the band, the centre frequency follows it.
    b.afterWordChange = refreshCentreFrequency;
    b.choices["cboBandSelect"] = [](Editor& e) { chooseListField(e, kBandList); };
    b.choices["cboCapSelect"] = [](Editor& e) { chooseListField(e, kCapacitorList); };
    b.commits["txtBandSelect"] = [](Editor& e, CommitCause) { commitHexSubField(e, kBandDigit); };
    b.commits["txtCapSelect"] = [](Editor& e, CommitCause) { commitHexSubField(e, kCapacitorDigit); };
    b.extendedComments = configurationComments;
    return page;
}

CommandPage powerManagementPage()
{
    CommandPage page;
    page.behaviour.extendedComments = powerManagementComments;
    return page;
}

} // namespace Rfm12b

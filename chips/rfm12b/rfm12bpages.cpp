#include "rfm12bprofile.h"

#include "editor.h"
#include "pagecontrols.h"
#include "pagepieces.h"

#include <algorithm>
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

// The two pages that only the RFM12B has: Synchron Pattern (the pattern
// byte) and PLL (clock slew rate, bandwidth).

namespace Rfm12b {

namespace {

const HexSubField kPattern{Controls::txtSynchronPattern, Commands::fieldOf(Commands::synchronPattern, "b"), 2};

const ListField kSlewRate{Controls::cboClockSlewRate, Commands::fieldOf(Commands::pll, "ob")};
const ListField kPllBandwidth{Controls::cboPLLBW, Commands::fieldOf(Commands::pll, "bw0")};

// ob = 3 has no item of its own: the list shows it as its slowest item.
void writePll(Editor& editor)
{
    const unsigned ob = fieldValue(editor, kSlewRate.field);
    editor.selectItem(Controls::cboClockSlewRate, static_cast<int>(std::min(ob, 2u)));
    showListField(editor, kPllBandwidth);
}

std::vector<std::string> pllComments(const Editor& editor)
{
    return {
        bitComment(editor, pageOf(Commands::pll), 4),
        bitComment(editor, pageOf(Commands::pll), 3),
        bitComment(editor, pageOf(Commands::pll), 2),
        "Select clock output slew rate control for " + editor.controls().selectedItem(Controls::cboClockSlewRate),
        "Select PLL bandwidth for max. " + editor.controls().selectedItem(kPllBandwidth.control),
    };
}

} // namespace

void fillPllLists(Editor& editor)
{
    editor.controls().setItems(Controls::cboClockSlewRate, {"5 or 10 MHz", "3.33 MHz", "2.5 MHz or less"});
    editor.controls().setItems(kPllBandwidth.control, {"86.2 kbps", "256 kbps"});
}

CommandPage synchronPatternPage()
{
    CommandPage page = hexSubFieldPage("Synchron pattern (b7...b0) =", kPattern, KeyFilter::Hex);
    page.behaviour.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Synchron pattern = " + e.controls().text(kPattern.control)};
    };
    return page;
}

CommandPage pllPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("Clock output (ob1,ob0) :"), listItem(Controls::cboClockSlewRate)}},
        {{staticText("Max. bitrate (bw0) :"), listItem(kPllBandwidth.control)}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writePll;
    b.choices[Controls::cboClockSlewRate] = [](Editor& e) { chooseListField(e, kSlewRate); };
    b.choices[kPllBandwidth.control] = [](Editor& e) { chooseListField(e, kPllBandwidth); };
    b.extendedComments = pllComments;
    return page;
}

} // namespace Rfm12b

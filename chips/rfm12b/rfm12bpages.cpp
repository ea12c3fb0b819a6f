#include "rfm12bprofile.h"

#include "editor.h"
#include "pagecontrols.h"
#include "pagepieces.h"
#include "timerpages.h"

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
// byte) and PLL (clock slew rate, bandwidth); and its LB Det./Clock Div. page.

namespace Rfm12b {

namespace {

constexpr int kThresholdTopBit = 4;

const HexSubField kPattern{Controls::txtSynchronPattern, pageOf(Commands::synchronPattern), {0, 8}, 2};

constexpr BitField kSlewRate = Commands::pll.field("ob").field();
const ListField kPllBandwidth{Controls::cboPLLBW, pageOf(Commands::pll), {0, 1}};

// ob = 3 has no item of its own: the list shows it as its slowest item.
void writePll(Editor& editor)
{
    const unsigned ob = fieldValue(editor, pageOf(Commands::pll), kSlewRate);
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
    b.choices[Controls::cboClockSlewRate] = [](Editor& e) { chooseListField(e, ListField{Controls::cboClockSlewRate, Commands::pageOf(Commands::pll), kSlewRate}); };
    b.choices[kPllBandwidth.control] = [](Editor& e) { chooseListField(e, kPllBandwidth); };
    b.extendedComments = pllComments;
    return page;
}

// The RFM12B's data sheet draws V as v3...v0 with bit 4 at 0. Bit 4 stays
// editable, as the word's layout has it; while it is set, a comment line
// after the voltage says so.
CommandPage lowBatteryPage()
{
    const int index = pageOf(Commands::lowBattery);
    CommandPage page = lowBatteryClockPage(index, kThresholdRange, kThresholdScale);
    page.behaviour.extendedComments = [index, lines = page.behaviour.extendedComments](const Editor& e) {
        std::vector<std::string> comments = lines(e);
        if (fieldValue(e, index, {kThresholdTopBit, 1}) != 0)
            comments.insert(comments.begin() + 1, "v4 = 1: the RFM12B data sheet keeps bit 4 at 0 (V from v3...v0)");
        return comments;
    };
    return page;
}

} // namespace Rfm12b

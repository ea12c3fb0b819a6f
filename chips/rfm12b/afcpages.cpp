// The AFC page (mode, range limit, and the resolution and deviation of the
// selected band), TX Configuration (output power, FSK deviation) and PLL
// (clock slew rate, bandwidth).

#include "rfm12bpages.h"

#include "afcdeviation.h"
#include "arithmetic.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Rfm12b {

namespace {

constexpr BitField kRangeLimit{4, 2};
const ListField kAutoMode{"cboAFCAuto", kAfc, {6, 2}};
const ListField kRangeLimitList{"cboAFC_RL", kAfc, kRangeLimit};

constexpr BitField kDeviationM{4, 4};
const ListField kOutputPower{"cboTXPower", kTxConfiguration, {0, 3}};

constexpr BitField kSlewRate{5, 2}; // ob
const ListField kPllBandwidth{"cboPLLBW", kPll, {0, 1}};

void writeAfc(Editor& editor)
{
    showListField(editor, kRangeLimitList);
    showListField(editor, kAutoMode);
    refreshAfcBand(editor);
}

std::vector<std::string> afcComments(const Editor& editor)
{
    return {
        "AFC automatic mode = " + editor.controls().selectedItem(kAutoMode.control),
        bitComment(editor, kAfc, 3),
        bitComment(editor, kAfc, 2),
        bitComment(editor, kAfc, 1),
        bitComment(editor, kAfc, 0),
        "Range limit = " + editor.controls().selectedItem(kRangeLimitList.control),
        "Max. Deviation = " + editor.controls().text("lblAFCDeviation"),
    };
}

void writeTxConfiguration(Editor& editor)
{
    showListField(editor, kOutputPower);
    const unsigned m = fieldValue(editor, kTxConfiguration, kDeviationM);
    editor.controls().setText("lbldfsk", std::to_string((m + 1) * 15) + " kHz");
}

std::vector<std::string> txConfigurationComments(const Editor& editor)
{
    return {
        bitComment(editor, kTxConfiguration, 8),
        "Delta f (fsk) = " + editor.controls().text("lbldfsk"),
        "Output power = " + editor.controls().selectedItem(kOutputPower.control),
    };
}

// ob = 3 has no item of its own: the list shows it as its slowest item.
void writePll(Editor& editor)
{
    const unsigned ob = fieldValue(editor, kPll, kSlewRate);
    editor.selectItem("cboClockSlewRate", static_cast<int>(std::min(ob, 2u)));
    showListField(editor, kPllBandwidth);
}

std::vector<std::string> pllComments(const Editor& editor)
{
    return {
        bitComment(editor, kPll, 4),
        bitComment(editor, kPll, 3),
        bitComment(editor, kPll, 2),
        "Select clock output slew rate control for " + editor.controls().selectedItem("cboClockSlewRate"),
        "Select PLL bandwidth for max. " + editor.controls().selectedItem(kPllBandwidth.control),
    };
}

} // namespace

// The resolution follows the band; the deviation is taken from the
// resolution as the label shows it. The band "reserved" has neither.
void refreshAfcBand(Editor& editor)
{
    static const std::array<const char*, 4> resolutions{"N/A", "2.5", "5.0", "7.5"};
    const unsigned band = fieldValue(editor, kConfiguration, kBand);
    editor.controls().setText("lblAFCfres", resolutions.at(band));
    const double fres = Arithmetic::leadingNumber(editor.controls().text("lblAFCfres"));
    editor.controls().setText("lblAFCDeviation",
        band == 0 ? "N/A" : afcDeviationText(fres, fieldValue(editor, kAfc, kRangeLimit), " kHz"));
}

void fillAfcLists(Editor& editor)
{
    ControlModel& c = editor.controls();
    c.setItems(kAutoMode.control, {"Off", "Run once", "Keep offset when VDI=h", "Keep offset when VDI=x"});
    c.setItems(kRangeLimitList.control, {"No restriction", "+15fres to -16fres", "+7fres to -8fres", "+3fres to -4fres"});
    c.setItems(kOutputPower.control, outputPowerItems());
    c.setItems("cboClockSlewRate", {"5 or 10 MHz", "3.33 MHz", "2.5 MHz or less"});
    c.setItems(kPllBandwidth.control, {"86.2 kbps", "256 kbps"});
}

CommandPage afcPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("Range limit :"), listItem(kRangeLimitList.control)}},
        {{staticText("Selected band :"), labelItem("lblAFCband")}},
        {{staticText("fres :"), labelItem("lblAFCfres"), staticText("kHz")}},
        {{staticText("Max. Deviation :"), labelItem("lblAFCDeviation")}},
        {{staticText("Auto Mode :"), listItem(kAutoMode.control)}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeAfc;
    b.choices[kRangeLimitList.control] = [](Editor& e) { chooseListField(e, kRangeLimitList); };
    b.choices[kAutoMode.control] = [](Editor& e) { chooseListField(e, kAutoMode); };
    b.extendedComments = afcComments;
    return page;
}

CommandPage txConfigurationPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("Output Power :"), listItem(kOutputPower.control)}},
        {{staticText("df (fsk) :"), labelItem("lbldfsk")}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeTxConfiguration;
    b.choices[kOutputPower.control] = [](Editor& e) { chooseListField(e, kOutputPower); };
    b.extendedComments = txConfigurationComments;
    return page;
}

CommandPage pllPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("Clock output (ob1,ob0) :"), listItem("cboClockSlewRate")}},
        {{staticText("Max. bitrate (bw0) :"), listItem(kPllBandwidth.control)}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writePll;
    b.choices["cboClockSlewRate"] = [](Editor& e) { chooseListField(e, ListField{"cboClockSlewRate", kPll, kSlewRate}); };
    b.choices[kPllBandwidth.control] = [](Editor& e) { chooseListField(e, kPllBandwidth); };
    b.extendedComments = pllComments;
    return page;
}

} // namespace Rfm12b

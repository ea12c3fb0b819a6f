#include "transceiverpages.h"
#include "pagecontrols.h"

#include "bandcapacitor.h"
#include "commandword.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"
#include "transceivercommands.h"

#include <algorithm>

namespace {

constexpr BitField kCapacitor{0, 4};

constexpr BitField kVdiTime{8, 2};
constexpr BitField kBandwidth{5, 3};
constexpr BitField kLnaGain{3, 2};
constexpr BitField kRssiThreshold{0, 3};

constexpr BitField kDqdThreshold{0, 3};
constexpr BitField kFifoLevel{4, 4};

constexpr BitField kDeviationM{4, 4};
// The sign bit of the FSK shift, as the TX Configuration command declares it.
constexpr int kShiftSignBit = TransceiverCommands::txConfiguration(0).field("mp").lsb;
constexpr BitField kOutputPower{0, 3};
// Each step of m widens the FSK deviation by 15 kHz.
constexpr unsigned kDeviationStep = 15;

} // namespace

CommandPage transceiverConfigurationPage(const FrequencyPageKind& frequency, const AfcPageKind& afc)
{
    CommandPage page = bandConfigurationPage(frequency, kCapacitor, afc);
    page.behaviour.extendedComments = [index = frequency.configurationPage](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, index, 7, 6);
        const std::vector<std::string> bandCapacitor = bandCapacitorComments(e);
        lines.insert(lines.end(), bandCapacitor.begin(), bandCapacitor.end());
        return lines;
    };
    return page;
}

void fillReceiverControlLists(Editor& editor, const std::vector<std::string>& rssiItems)
{
    ControlModel& c = editor.controls();
    c.setItems(Controls::cboVDITime, {"Fast", "Medium", "Slow", "Always on"});
    c.setItems(Controls::cboReceiverBW, receiverBandwidthItems());
    c.setItems(Controls::cboLNAGain, lnaGainItems());
    c.setItems(Controls::cboRSSIThreshold, rssiItems);
}

CommandPage receiverControlPage(int index)
{
    CommandPage page;
    addListRow(page, "VDI response time :", {Controls::cboVDITime, {index, kVdiTime}});
    addListRow(page, "Receiver bandwidth :", {Controls::cboReceiverBW, {index, kBandwidth}});
    addListRow(page, "RSSI threshold :", {Controls::cboRSSIThreshold, {index, kRssiThreshold}});
    addListRow(page, "LNA gain :", {Controls::cboLNAGain, {index, kLnaGain}});
    page.behaviour.extendedComments = [index](const Editor& e) {
        const ControlModel& c = e.controls();
        return std::vector<std::string>{
            bitComment(e, index, 10),
            "VDI response time = " + c.selectedItem(Controls::cboVDITime),
            "Receiver bandwidth = " + c.selectedItem(Controls::cboReceiverBW),
            "LNA gain = " + c.selectedItem(Controls::cboLNAGain),
            "RSSI threshold = " + c.selectedItem(Controls::cboRSSIThreshold),
        };
    };
    return page;
}

CommandPage dqdThresholdPage(int index)
{
    return hexSubFieldPage("f2 ... f0 :", {Controls::txtDQDThreshold, {index, kDqdThreshold}, 1}, KeyFilter::DigitTo7);
}

CommandPage fifoLevelPage(int index)
{
    return hexSubFieldPage("f3 ... f0 :", {Controls::txtFIFOLevel, {index, kFifoLevel}, 1}, KeyFilter::Hex);
}

CommandPage datafilterPage(int index)
{
    CommandPage page = dqdThresholdPage(index);
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, 7),
            bitComment(e, index, 6),
            bitComment(e, index, 4),
            "DQD threshold = " + e.controls().text(Controls::txtDQDThreshold),
        };
    };
    return page;
}

CommandPage fifoResetPage(int index, int highestCommentBit)
{
    CommandPage page = fifoLevelPage(index);
    page.behaviour.extendedComments = [index, highestCommentBit](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, index, highestCommentBit, 0);
        lines.push_back("FIFO IT level = " + e.controls().text(Controls::txtFIFOLevel));
        return lines;
    };
    return page;
}

void fillTxConfigurationList(Editor& editor)
{
    editor.controls().setItems(Controls::cboTXPower, outputPowerItems());
}

CommandPage txConfigurationPage(int index)
{
    const ListField power{Controls::cboTXPower, {index, kOutputPower}};
    CommandPage page;
    page.rows = {
        {{staticText("Output Power :"), listItem(power.control)}},
        {{staticText("df (fsk) :"), labelItem(Controls::lbldfsk)}},
    };
    page.fieldMeanings[kDeviationM.lsb] = deviationFormula(kDeviationStep);
    page.fieldMeanings[kShiftSignBit] = "sign of the FSK shift\noutput frequency = f0 + (-1)^SIGN x "
        + std::to_string(kDeviationStep) + " kHz x (m + 1), SIGN = mp XOR the data bit";
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [power, index](Editor& e) {
        showListField(e, power);
        const unsigned m = fieldValue(e, index, kDeviationM);
        e.controls().setText(Controls::lbldfsk, deviationText(m, kDeviationStep));
    };
    b.choices[power.control] = [power](Editor& e) { chooseListField(e, power); };
    b.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, 8),
            "Delta f (fsk) = " + e.controls().text(Controls::lbldfsk),
            "Output power = " + e.controls().selectedItem(Controls::cboTXPower),
        };
    };
    return page;
}

CommandPage synchronPatternPage(const HexSubField& pattern)
{
    CommandPage page = hexSubFieldPage("Synchron pattern (b7...b0) =", pattern, KeyFilter::Hex);
    page.fieldMeanings[pattern.field.field.lsb] = "synchron pattern byte: the receiver fills its FIFO after the bytes "
        + formatHex(kSyncPatternFirstByte, 2) + " and b\n(b alone with single-byte sync, sp on the FIFO / Reset Mode page)";
    page.behaviour.extendedComments = [control = pattern.control](const Editor& e) {
        return std::vector<std::string>{"Synchron pattern = " + e.controls().text(control)};
    };
    return page;
}

void fillSlewRatePllLists(Editor& editor, const ListField& slewRate, const ListField& bandwidth)
{
    editor.controls().setItems(slewRate.control, {"5 or 10 MHz", "3.33 MHz", "2.5 MHz or less"});
    editor.controls().setItems(bandwidth.control, {"86.2 kbps", "256 kbps"});
}

CommandPage slewRatePllPage(const ListField& slewRate, const ListField& bandwidth)
{
    CommandPage page;
    page.rows = {
        {{staticText("Clock output (ob1,ob0) :"), listItem(slewRate.control)}},
        {{staticText("Max. bitrate (bw0) :"), listItem(bandwidth.control)}},
    };
    PageBehaviour& b = page.behaviour;
    // ob = 3 has no item of its own: the list shows it as its slowest item.
    b.writeDerived = [slewRate, bandwidth](Editor& e) {
        const unsigned ob = fieldValue(e, slewRate.field);
        e.selectItem(slewRate.control, static_cast<int>(std::min(ob, 2u)));
        showListField(e, bandwidth);
    };
    b.choices[slewRate.control] = [slewRate](Editor& e) { chooseListField(e, slewRate); };
    b.choices[bandwidth.control] = [bandwidth](Editor& e) { chooseListField(e, bandwidth); };
    b.extendedComments = [slewRate, bandwidth](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, slewRate.field.page, 4, 2);
        lines.push_back("Select clock output slew rate control for " + e.controls().selectedItem(slewRate.control));
        lines.push_back("Select PLL bandwidth for max. " + e.controls().selectedItem(bandwidth.control));
        return lines;
    };
    return page;
}

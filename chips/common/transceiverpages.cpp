#include "transceiverpages.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"

namespace {

constexpr BitField kCapacitor{0, 4};

constexpr BitField kVdiTime{8, 2};
constexpr BitField kBandwidth{5, 3};
constexpr BitField kLnaGain{3, 2};
constexpr BitField kRssiThreshold{0, 3};

constexpr BitField kDqdThreshold{0, 3};
constexpr BitField kFifoLevel{4, 4};

constexpr BitField kDeviationM{4, 4};
constexpr BitField kOutputPower{0, 3};
// Each step of m widens the FSK deviation by 15 kHz.
constexpr unsigned kDeviationStep = 15;

} // namespace

CommandPage transceiverConfigurationPage(const FrequencyPageKind& frequency, const AfcPageKind& afc)
{
    const BandCapacitorFields fields{frequency.configurationPage, frequency.band, kCapacitor};
    CommandPage page;
    page.rows = bandCapacitorRows();
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [fields, afc](Editor& e) {
        writeBandCapacitor(e, fields);
        showAfcBand(e, afc);
    };
    // Whatever control changed the band, the centre frequency follows it.
    b.afterWordChange = [frequency](Editor& e) { refreshCentreFrequency(e, frequency); };
    addBandCapacitorHandlers(b, fields);
    b.extendedComments = [index = fields.page](const Editor& e) {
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
    c.setItems("cboVDITime", {"Fast", "Medium", "Slow", "Always on"});
    c.setItems("cboReceiverBW",
        {"reserved", "400 kHz", "340 kHz", "270 kHz", "200 kHz", "134 kHz", " 67 kHz", "reserved"});
    c.setItems("cboLNAGain", {"0 dB", "-6 dB", "-14 dB", "-20 dB"});
    c.setItems("cboRSSIThreshold", rssiItems);
}

CommandPage receiverControlPage(int index)
{
    const std::vector<ListField> lists{
        {"cboVDITime", index, kVdiTime},
        {"cboReceiverBW", index, kBandwidth},
        {"cboRSSIThreshold", index, kRssiThreshold},
        {"cboLNAGain", index, kLnaGain},
    };
    CommandPage page;
    page.rows = {
        {{staticText("VDI response time :"), listItem("cboVDITime")}},
        {{staticText("Receiver bandwidth :"), listItem("cboReceiverBW")}},
        {{staticText("RSSI threshold :"), listItem("cboRSSIThreshold")}},
        {{staticText("LNA gain :"), listItem("cboLNAGain")}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [lists](Editor& e) {
        for (const ListField& list : lists)
            showListField(e, list);
    };
    for (const ListField& list : lists)
        b.choices[list.control] = [list](Editor& e) { chooseListField(e, list); };
    b.extendedComments = [index](const Editor& e) {
        const ControlModel& c = e.controls();
        return std::vector<std::string>{
            bitComment(e, index, 10),
            "VDI response time = " + c.selectedItem("cboVDITime"),
            "Receiver bandwidth = " + c.selectedItem("cboReceiverBW"),
            "LNA gain = " + c.selectedItem("cboLNAGain"),
            "RSSI threshold = " + c.selectedItem("cboRSSIThreshold"),
        };
    };
    return page;
}

CommandPage datafilterPage(int index)
{
    const HexSubField threshold{"txtDQDThreshold", index, kDqdThreshold, 1};
    CommandPage page = hexSubFieldPage("f2 ... f0 :", threshold, KeyFilter::DigitTo7);
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, 7),
            bitComment(e, index, 6),
            bitComment(e, index, 4),
            "DQD threshold = " + e.controls().text("txtDQDThreshold"),
        };
    };
    return page;
}

CommandPage fifoResetPage(int index, int highestCommentBit)
{
    const HexSubField level{"txtFIFOLevel", index, kFifoLevel, 1};
    CommandPage page = hexSubFieldPage("f3 ... f0 :", level, KeyFilter::Hex);
    page.behaviour.extendedComments = [index, highestCommentBit](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, index, highestCommentBit, 0);
        lines.push_back("FIFO IT level = " + e.controls().text("txtFIFOLevel"));
        return lines;
    };
    return page;
}

void fillTxConfigurationList(Editor& editor)
{
    editor.controls().setItems("cboTXPower", outputPowerItems());
}

CommandPage txConfigurationPage(int index)
{
    const ListField power{"cboTXPower", index, kOutputPower};
    CommandPage page;
    page.rows = {
        {{staticText("Output Power :"), listItem(power.control)}},
        {{staticText("df (fsk) :"), labelItem("lbldfsk")}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [power, index](Editor& e) {
        showListField(e, power);
        const unsigned m = fieldValue(e, index, kDeviationM);
        e.controls().setText("lbldfsk", std::to_string((m + 1) * kDeviationStep) + " kHz");
    };
    b.choices[power.control] = [power](Editor& e) { chooseListField(e, power); };
    b.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, 8),
            "Delta f (fsk) = " + e.controls().text("lbldfsk"),
            "Output power = " + e.controls().selectedItem("cboTXPower"),
        };
    };
    return page;
}

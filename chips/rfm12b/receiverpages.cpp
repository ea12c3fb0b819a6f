// The receiver side: Receiver Control (four lists), Datafilter (DQD
// threshold), FIFO / Reset Mode (FIFO IT level) and Synchron Pattern (the
// pattern byte).

#include "rfm12bpages.h"

#include "editor.h"
#include "pagepieces.h"

#include <string>
#include <vector>

namespace Rfm12b {

namespace {

const ListField kVdiTime{"cboVDITime", kReceiverControl, {8, 2}};
const ListField kBandwidth{"cboReceiverBW", kReceiverControl, {5, 3}};
const ListField kLnaGain{"cboLNAGain", kReceiverControl, {3, 2}};
const ListField kRssiThreshold{"cboRSSIThreshold", kReceiverControl, {0, 3}};

const HexSubField kDqdThreshold{"txtDQDThreshold", kDatafilter, {0, 3}, 1};
const HexSubField kFifoLevel{"txtFIFOLevel", kFifoReset, {4, 4}, 1};
const HexSubField kPattern{"txtSynchronPattern", kSynchronPattern, {0, 8}, 2};

void writeReceiverControl(Editor& editor)
{
    showListField(editor, kVdiTime);
    showListField(editor, kBandwidth);
    showListField(editor, kRssiThreshold);
    showListField(editor, kLnaGain);
}

std::vector<std::string> receiverControlComments(const Editor& editor)
{
    const ControlModel& c = editor.controls();
    return {
        bitComment(editor, kReceiverControl, 10),
        "VDI response time = " + c.selectedItem("cboVDITime"),
        "Receiver bandwidth = " + c.selectedItem("cboReceiverBW"),
        "LNA gain = " + c.selectedItem("cboLNAGain"),
        "RSSI threshold = " + c.selectedItem("cboRSSIThreshold"),
    };
}

} // namespace

void fillReceiverLists(Editor& editor)
{
    ControlModel& c = editor.controls();
    c.setItems("cboVDITime", {"Fast", "Medium", "Slow", "Always on"});
    c.setItems("cboReceiverBW",
        {"reserved", "400 kHz", "340 kHz", "270 kHz", "200 kHz", "134 kHz", " 67 kHz", "reserved"});
    c.setItems("cboLNAGain", {"0 dB", "-6 dB", "-14 dB", "-20 dB"});
    c.setItems("cboRSSIThreshold",
        {"-103 dBm", "-97 dBm", "-91 dBm", "-85 dBm", "-79 dBm", "-73 dBm", "reserved", "reserved"});
}

CommandPage receiverControlPage()
{
    CommandPage page;
    page.rows = {
        {{staticText("VDI response time :"), listItem(kVdiTime.control)}},
        {{staticText("Receiver bandwidth :"), listItem(kBandwidth.control)}},
        {{staticText("RSSI threshold :"), listItem(kRssiThreshold.control)}},
        {{staticText("LNA gain :"), listItem(kLnaGain.control)}},
    };
    PageBehaviour& b = page.behaviour;
    b.writeDerived = writeReceiverControl;
    for (const ListField* list : {&kVdiTime, &kBandwidth, &kRssiThreshold, &kLnaGain})
        b.choices[list->control] = [list](Editor& e) { chooseListField(e, *list); };
    b.extendedComments = receiverControlComments;
    return page;
}

CommandPage datafilterPage()
{
    CommandPage page = hexSubFieldPage("f2 ... f0 :", kDqdThreshold, KeyFilter::DigitTo7);
    page.behaviour.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, kDatafilter, 7),
            bitComment(e, kDatafilter, 6),
            bitComment(e, kDatafilter, 4),
            "DQD threshold = " + e.controls().text(kDqdThreshold.control),
        };
    };
    return page;
}

CommandPage fifoResetPage()
{
    CommandPage page = hexSubFieldPage("f3 ... f0 :", kFifoLevel, KeyFilter::Hex);
    page.behaviour.extendedComments = [](const Editor& e) {
        std::vector<std::string> lines = bitComments(e, kFifoReset, 3, 0);
        lines.push_back("FIFO IT level = " + e.controls().text(kFifoLevel.control));
        return lines;
    };
    return page;
}

CommandPage synchronPatternPage()
{
    CommandPage page = hexSubFieldPage("Synchron pattern (b7...b0) =", kPattern, KeyFilter::Hex);
    page.behaviour.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Synchron pattern = " + e.controls().text(kPattern.control)};
    };
    return page;
}

} // namespace Rfm12b

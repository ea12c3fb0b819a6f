#include "rfm01profile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "fourbandkinds.h"
#include "listitems.h"
#include "pagecontrols.h"
#include "pagepieces.h"
#include "transceiverpages.h"

#include <array>
#include <string>
#include <vector>

// The receiver's Configuration page: band, crystal load capacitor, receiver
// bandwidth, and the switches of the low battery detector, the wake-up timer,
// the crystal oscillator during sleep and the clock output.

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
    addListRow(page, "Receiver bandwidth :", {kBandwidthList, {index, kBandwidth}});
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

// The page kinds that the RFM01 shares with the other modules, with its
// constants: four bands that all take a frequency, the 7-bit rate parameter
// behind the cs prescaler, and the AFC resolution of each band.

namespace Rfm01 {

const FourBandKinds& kinds()
{
    static const FourBandKinds all = fourBandKinds(Commands::kPageOrder);
    return all;
}

} // namespace Rfm01

// The receive path: Receiver Setting (VDI output, RSSI threshold, LNA gain),
// the Datafilter (filter type beside the DQD threshold) and the FIFO (fill
// start condition beside the IT level).

namespace Rfm01 {

namespace {

constexpr BitField kVdiOutput = Commands::receiverSetting.field("d").field();
constexpr BitField kLnaGain = Commands::receiverSetting.field("g").field();
constexpr BitField kRssiThreshold = Commands::receiverSetting.field("r").field();
constexpr int kReceiverEnableBit = 0;

constexpr BitField kFilterType = Commands::datafilter.field("s").field();
constexpr int kAutoLockBit = 7;
constexpr int kLockControlBit = 6;

constexpr BitField kFillStart = Commands::fifo.field("s").field();
constexpr int kFifoFillBit = 1;
constexpr int kFifoEnableBit = 0;

// The LNA gain in dB by code: the receiver's codes differ from the
// transceivers', 01 is -14 dB and 10 is -6 dB.
constexpr std::array<int, 4> kLnaGainDb{0, -14, -6, -20};
// The RSSI threshold as set, in dBm by code: -103 dBm and 6 dB more a step.
constexpr int kLowestRssiThreshold = -103;
constexpr int kRssiThresholdStep = 6;

int rssiSetThreshold(unsigned code)
{
    return kLowestRssiThreshold + kRssiThresholdStep * static_cast<int>(code);
}

std::vector<std::string> dbItems(const std::vector<int>& values, const char* unit)
{
    std::vector<std::string> items;
    for (int value : values)
        items.push_back(std::to_string(value) + unit);
    return items;
}

// The threshold the receiver applies: the set threshold plus the LNA gain.
std::string effectiveRssiThreshold(const Editor& editor, int page)
{
    const int threshold = rssiSetThreshold(fieldValue(editor, page, kRssiThreshold))
        + kLnaGainDb.at(fieldValue(editor, page, kLnaGain));
    return std::to_string(threshold) + " dBm";
}

constexpr const char* kVdiOutputList = Controls::cboVDIOutput;
constexpr const char* kLnaGainList = Controls::cboLNAGain;
constexpr const char* kRssiThresholdList = Controls::cboRSSIThreshold;
constexpr const char* kFilterTypeList = Controls::cboDatafilter;
constexpr const char* kFillStartList = Controls::cboFIFOStart;

} // namespace

void fillReceiverLists(Editor& editor)
{
    ControlModel& c = editor.controls();
    c.setItems(kVdiOutputList, {"DRSSI", "DQD", "Clock Rec.", "Always on"});
    c.setItems(kLnaGainList, dbItems({kLnaGainDb.begin(), kLnaGainDb.end()}, " dB"));
    std::vector<int> thresholds;
    for (unsigned code = 0; code < 8; ++code)
        thresholds.push_back(rssiSetThreshold(code));
    c.setItems(kRssiThresholdList, dbItems(thresholds, " dBm"));
    c.setItems(kFilterTypeList, {"OOK", "Digital", "Reserved", "Reserved"});
    c.setItems(kFillStartList, {"VDI", "Sync. Word", "Reserved", "Always"});
}

CommandPage receiverSettingPage(int index)
{
    CommandPage page;
    addListRow(page, "VDI output :", {kVdiOutputList, {index, kVdiOutput}});
    addListRow(page, "RSSI threshold :", {kRssiThresholdList, {index, kRssiThreshold}});
    addListRow(page, "LNA gain :", {kLnaGainList, {index, kLnaGain}});
    page.behaviour.extendedComments = [index](const Editor& e) {
        const ControlModel& c = e.controls();
        return std::vector<std::string>{
            bitComment(e, index, kReceiverEnableBit),
            "VDI output = " + c.selectedItem(kVdiOutputList),
            "LNA gain = " + c.selectedItem(kLnaGainList),
            "RSSI threshold = " + c.selectedItem(kRssiThresholdList),
            "Effective RSSI threshold = " + effectiveRssiThreshold(e, index),
        };
    };
    return page;
}

CommandPage filterTypeDatafilterPage(int index)
{
    CommandPage page = dqdThresholdPage(index);
    addListRow(page, "Datafilter type :", {kFilterTypeList, {index, kFilterType}});
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, kAutoLockBit),
            bitComment(e, index, kLockControlBit),
            "Filter type = " + e.controls().selectedItem(kFilterTypeList),
            "DQD threshold = " + e.controls().text(Controls::txtDQDThreshold),
        };
    };
    return page;
}

CommandPage fillStartFifoPage(int index)
{
    CommandPage page = fifoLevelPage(index);
    addListRow(page, "FIFO fill start condition :", {kFillStartList, {index, kFillStart}});
    page.behaviour.extendedComments = [index](const Editor& e) {
        return std::vector<std::string>{
            bitComment(e, index, kFifoFillBit),
            bitComment(e, index, kFifoEnableBit),
            "FIFO fill start condition = " + e.controls().selectedItem(kFillStartList),
            "FIFO IT level = " + e.controls().text(Controls::txtFIFOLevel),
        };
    };
    return page;
}

} // namespace Rfm01

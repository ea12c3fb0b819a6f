#include "rfm02profile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagecontrols.h"
#include "pagepieces.h"
#include "timerpages.h"

#include <optional>
#include <string>
#include <vector>

// The Configuration page (band, crystal load capacitor, clock output and FSK
// deviation) and the Power Management page (eight switches, no derived
// controls).

namespace Rfm02 {

namespace {

constexpr BitField kCapacitor = Commands::configuration.field("x").field();
constexpr PageField kDeviation = Commands::fieldOf(Commands::configuration, "m");
constexpr int kFskSignBit = 3;
// Each step of m widens the FSK deviation by 30 kHz.
constexpr unsigned kDeviationStep = 30;

const ListField kClockOutput{Controls::cboClockOutput, Commands::fieldOf(Commands::configuration, "d")};

// The FSK deviation follows m alone.
void writeDeviation(Editor& editor)
{
    const unsigned m = fieldValue(editor, kDeviation);
    editor.controls().setText(Controls::lbldfsk, std::to_string((m + 1) * kDeviationStep) + " kHz");
}

std::vector<std::string> configurationComments(const Editor& editor)
{
    std::vector<std::string> lines = bandCapacitorComments(editor);
    lines.push_back(editor.controls().selectedItem(kClockOutput.control) + " clock output");
    lines.push_back("df(fsk) = " + editor.controls().text(Controls::lbldfsk));
    lines.push_back(bitComment(editor, pageOf(Commands::configuration), kFskSignBit));
    return lines;
}

} // namespace

void fillConfigurationLists(Editor& editor)
{
    fillBandCapacitorLists(editor, fourBandNames());
    fillClockOutputList(editor);
}

CommandPage configurationPage()
{
    // The RFM02 has no AFC page to follow the band.
    CommandPage page = bandConfigurationPage(frequencyKind(), kCapacitor, std::nullopt);
    addListRow(page, "Clock Output :", kClockOutput);
    page.rows.push_back({{staticText("df (fsk) :"), labelItem(Controls::lbldfsk)}});
    addWriter(page.behaviour, writeDeviation);
    page.behaviour.extendedComments = configurationComments;
    return page;
}

CommandPage powerManagementPage()
{
    return switchesPage(pageOf(Commands::powerManagement), 7, 0);
}

} // namespace Rfm02

// The Frequency and Datarate pages: the shared page kinds with the RFM02's
// band table, whose first band is 315 MHz, and its 8-bit rate parameter
// without a prescaler.

namespace Rfm02 {

const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{pageOf(Commands::frequency), pageOf(Commands::configuration), kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind{pageOf(Commands::datarate), {0, 8}, std::nullopt, {"r7...r0", 0, 255}, "r7 ... r0 :"};
    return kind;
}

CommandPage frequencyCommandPage()
{
    return frequencyPage(frequencyKind());
}

CommandPage datarateCommandPage()
{
    return dataratePage(datarateKind());
}

void refreshCentreFrequency(Editor& editor)
{
    ::refreshCentreFrequency(editor, frequencyKind());
}

void refreshBitRate(Editor& editor)
{
    ::refreshBitRate(editor, datarateKind());
}

} // namespace Rfm02

// Power Setting (output power), LB Det./TX Sync. (battery threshold and two
// switches), Sleep (s7...s0), Wake-Up Timer (period) and PLL (current).

namespace Rfm02 {

namespace {

const ListField kOutputPower{Controls::cboTXPower, Commands::fieldOf(Commands::powerSetting, "p")};

constexpr int kDisableCalibrationBit = 7;
constexpr int kBitSynchronizationBit = 5;

const HexSubField kSleepCount{Controls::txtSleepD, Commands::fieldOf(Commands::sleep, "s"), 2};

// The list runs 25%, 33%, 50%, 100%; c1 c0 code them as 01, 11, 00, 10.
const CodedListField kPllCurrent{Controls::cboPLL, Commands::fieldOf(Commands::pll, "c"), {0b01, 0b11, 0b00, 0b10}};

} // namespace

void fillTransmitterLists(Editor& editor)
{
    editor.controls().setItems(kOutputPower.control, outputPowerItems());
    editor.controls().setItems(kPllCurrent.control, {"25%", "33%", "50%", "100%"});
}

CommandPage powerSettingPage()
{
    CommandPage page;
    page.rows = {{{staticText("Output Power :"), listItem(kOutputPower.control)}}};
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [](Editor& e) { showListField(e, kOutputPower); };
    b.choices[kOutputPower.control] = [](Editor& e) { chooseListField(e, kOutputPower); };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Set output power to " + e.controls().selectedItem(kOutputPower.control)};
    };
    return page;
}

CommandPage lowBatterySyncPage()
{
    CommandPage page = thresholdVoltagePage(pageOf(Commands::lowBatterySync), kThresholdRange);
    page.behaviour.extendedComments = [voltage = page.behaviour.extendedComments](const Editor& e) {
        std::vector<std::string> lines = voltage(e);
        lines.push_back(bitComment(e, pageOf(Commands::lowBatterySync), kDisableCalibrationBit));
        lines.push_back(bitComment(e, pageOf(Commands::lowBatterySync), kBitSynchronizationBit));
        return lines;
    };
    return page;
}

CommandPage sleepPage()
{
    CommandPage page = hexSubFieldPage("s7 ... s0 :", kSleepCount, KeyFilter::Hex);
    page.behaviour.extendedComments = [](const Editor& e) {
        const std::string digits = e.controls().text(kSleepCount.control);
        return std::vector<std::string>{"Sleep after " + digits + "h (" +
            std::to_string(hexSubFieldText(e, kSleepCount.control)) + "dec) periods of the clock output"};
    };
    return page;
}

CommandPage wakeUpTimerCommandPage()
{
    // The RFM02 has no low duty-cycle command for the mantissa to feed.
    return wakeUpTimerPage(pageOf(Commands::wakeUpTimer), false);
}

CommandPage pllPage()
{
    CommandPage page;
    page.rows = {{{staticText("PLL current :"), listItem(kPllCurrent.control)}}};
    PageBehaviour& b = page.behaviour;
    b.writeDerived = [](Editor& e) { showCodedListField(e, kPllCurrent); };
    b.choices[kPllCurrent.control] = [](Editor& e) { chooseCodedListField(e, kPllCurrent); };
    b.extendedComments = [](const Editor& e) {
        return std::vector<std::string>{"Set PLL current to " + e.controls().selectedItem(kPllCurrent.control)};
    };
    return page;
}

} // namespace Rfm02

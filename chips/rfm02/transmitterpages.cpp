// Power Setting (output power), LB Det./TX Sync. (battery threshold and two
// switches), Sleep (s7...s0), Wake-Up Timer (period) and PLL (current).

#include "rfm02pages.h"
#include "pagecontrols.h"

#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"
#include "timerpages.h"

#include <string>
#include <vector>

namespace Rfm02 {

namespace {

const ListField kOutputPower{Controls::cboTXPower, pageOf(Commands::powerSetting), {8, 3}};

constexpr int kDisableCalibrationBit = 7;
constexpr int kBitSynchronizationBit = 5;

const HexSubField kSleepCount{Controls::txtSleepD, pageOf(Commands::sleep), {0, 8}, 2};

// The list runs 25%, 33%, 50%, 100%; c1 c0 code them as 01, 11, 00, 10.
const CodedListField kPllCurrent{Controls::cboPLL, pageOf(Commands::pll), {6, 2}, {0b01, 0b11, 0b00, 0b10}};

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

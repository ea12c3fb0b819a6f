#include "rfm02profile.h"

#include "editor.h"
#include "rfm02pages.h"

namespace {

using namespace Rfm02;

ChipProfile makeProfile()
{
    ChipProfile p;
    p.title = "Quessel";
    p.version = {1, 0, 4};
    p.credits = "RFM02 command words, bit by bit - by the RFM tools team";
    p.background = {192, 0, 0};
    p.headerPrefix = "RFM02 - ";
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable();

    for (const auto& bits : bitNames()) {
        CommandPage page;
        page.bitNames = bits;
        p.pages.push_back(page);
    }
    // The Power Setting and Sleep pages show their word without the "h".
    p.pages[kPowerSetting].hexUnit = false;
    p.pages[kSleep].hexUnit = false;

    p.infoPages.push_back({"About...",
        {{"Quessel", true},
         {"Computes the command words of the RFM02 transmitter module.", false},
         {"Written by the RFM tools team.", false},
         {"Free to use in any firmware.", false}}});

    // Each page is rewritten after the pages whose values it reads.
    for (int index : {kConfiguration, kPowerManagement, kFrequency, kDatarate, kPll, kPowerSetting, kWakeUpTimer,
             kSleep, kLowBatterySync}) {
        p.refreshOrder.push_back([index](Editor& e) { e.refreshPage(index); });
        p.refreshOrder.push_back([index](Editor& e) { e.writeBits(index); });
    }
    for (const CommandDef& def : p.table)
        p.settingsOrder.push_back(def.index);
    return p;
}

} // namespace

const ChipProfile& rfm02Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

#include "rfm02profile.h"

#include "editor.h"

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
    p.table = commandTable(Commands::kPageOrder);

    p.pages = {
        configurationPage(), powerManagementPage(), frequencyCommandPage(), datarateCommandPage(),
        powerSettingPage(), lowBatterySyncPage(), sleepPage(), wakeUpTimerCommandPage(), pllPage(),
    };
    setFieldNames(p.pages, Commands::kPageOrder);
    // The Power Setting and Sleep pages show their word without the "h".
    p.pages[pageOf(Commands::powerSetting)].hexUnit = false;
    p.pages[pageOf(Commands::sleep)].hexUnit = false;

    p.infoPages.push_back({"About...",
        {{"Quessel", true},
         {"Computes the command words of the RFM02 transmitter module.", false},
         {"Written by the RFM tools team.", false},
         {"Free to use in any firmware.", false}}});

    p.fillLists = [](Editor& e) {
        fillConfigurationLists(e);
        fillTransmitterLists(e);
    };
    p.settingsOrder = tableOrder(p.table);
    p.specialWords = {{0xCC00, "Status Read"}};
    return p;
}

} // namespace

const ChipProfile& rfm02Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

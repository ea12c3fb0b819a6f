#include "rfm02profile.h"

#include "editor.h"
#include "registryentry.h"

namespace {

using namespace Rfm02;

ChipProfile makeProfile()
{
    ChipProfile p;
    applyIdentity(p, kRegistryEntry);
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

    p.infoPages.push_back(aboutPage(kRegistryEntry));

    p.fillLists = [](Editor& e) {
        fillConfigurationLists(e);
        fillTransmitterLists(e);
    };
    p.settingsOrder = tableOrder(p.table);
    return p;
}

} // namespace

const ChipProfile& rfm02Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

#include "rfm02profile.h"

#include "editor.h"
#include "pagepieces.h"
#include "programidentity.h"
#include "registryentry.h"
#include "timerpages.h"

namespace {

using namespace Rfm02;

ChipProfile makeProfile()
{
    ChipProfile p;
    applyIdentity(p, kRegistryEntry);
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable(Commands::kPageOrder);

    p.pages = pagesInOrder(Commands::kPageOrder,
        transmitterConfigurationPage(configurationKind()),
        switchesPage(pageOf(Commands::powerManagement), 7, 0),
        frequencyPage(frequencyKind()),
        dataratePage(datarateKind()),
        outputPowerPage(outputPower()),
        lowBatterySyncPage(pageOf(Commands::lowBatterySync), kThresholdRange, kThresholdFrom2V2, kDisableCalibrationBit,
            kBitSynchronizationBit),
        sleepCountPage(sleepCount()),
        // No low duty-cycle command for the mantissa to feed.
        wakeUpTimerPage(pageOf(Commands::wakeUpTimer), {.scale = {}, .hasDutyCycle = false, .highestExponent = 31}),
        pllCurrentPage(pllCurrent())
    );
    setFieldNames(p.pages, Commands::kPageOrder);
    // The Power Setting and Sleep pages show their word without the "h".
    p.pages[pageOf(Commands::powerSetting)].hexUnit = false;
    p.pages[pageOf(Commands::sleep)].hexUnit = false;

    p.infoPages.push_back(aboutPage(kRegistryEntry));

    p.fillLists = [](Editor& e) {
        fillTransmitterConfigurationLists(e, configurationKind());
        fillOutputPowerList(e, outputPower());
        fillPllCurrentList(e, pllCurrent());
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

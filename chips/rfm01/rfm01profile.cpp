#include "rfm01profile.h"

#include "editor.h"
#include "registryentry.h"
#include "timerpages.h"

namespace {

using namespace Rfm01;

ChipProfile makeProfile()
{
    ChipProfile p;
    applyIdentity(p, kRegistryEntry);
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable(Commands::kPageOrder);

    p.pages = pagesInOrder(Commands::kPageOrder,
        receiverConfigurationPage(kinds().frequency, kinds().afc),
        frequencyPage(kinds().frequency),
        receiverSettingPage(pageOf(Commands::receiverSetting)),
        wakeUpTimerPage(pageOf(Commands::wakeUpTimer), {.scale = {}, .hasDutyCycle = true, .highestExponent = 31}),
        lowDutyCyclePage(pageOf(Commands::lowDutyCycle)),
        lowBatteryClockPage(pageOf(Commands::lowBattery), kThresholdRange, kThresholdFrom2V2),
        afcPage(kinds().afc),
        filterTypeDatafilterPage(pageOf(Commands::datafilter)),
        dataratePage(kinds().datarate),
        fillStartFifoPage(pageOf(Commands::fifo))
    );
    setFieldNames(p.pages, Commands::kPageOrder);

    p.fillLists = [](Editor& e) {
        fillReceiverConfigurationLists(e);
        fillReceiverLists(e);
        fillAfcLists(e, kinds().afc);
        fillClockOutputList(e);
    };
    // The radio basics first, then the receive path, then the timers.
    p.settingsOrder = {pageOf(Commands::configuration), pageOf(Commands::frequency), pageOf(Commands::datarate), pageOf(Commands::receiverSetting), pageOf(Commands::datafilter),
                       pageOf(Commands::fifo), pageOf(Commands::afc), pageOf(Commands::wakeUpTimer), pageOf(Commands::lowDutyCycle), pageOf(Commands::lowBattery)};
    p.specialWords = {{0x0000, "Status Read"}};
    return p;
}

} // namespace

const ChipProfile& rfm01Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

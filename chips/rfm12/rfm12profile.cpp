#include "rfm12profile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"
#include "registryentry.h"
#include "timerpages.h"
#include "transceiverpages.h"

namespace {

using namespace Rfm12;

std::vector<CommandPage> commandPages()
{
    return pagesInOrder(Commands::kPageOrder,
        transceiverConfigurationPage(kinds().frequency, kinds().afc),
        switchesPage(pageOf(Commands::powerManagement), 7, 0),
        frequencyPage(kinds().frequency),
        dataratePage(kinds().datarate),
        receiverControlPage(pageOf(Commands::receiverControl)),
        datafilterPage(pageOf(Commands::datafilter)),
        // Bit 3 is fixed: the comment lines start at bit 2.
        fifoResetPage(pageOf(Commands::fifoReset), 2),
        afcPage(kinds().afc),
        txConfigurationPage(pageOf(Commands::txConfiguration)),
        // The period is M x 2^R ms, for R up to 29.
        wakeUpTimerPage(pageOf(Commands::wakeUpTimer), {.scale = {}, .hasDutyCycle = true, .highestExponent = 29}),
        lowDutyCyclePage(pageOf(Commands::lowDutyCycle)),
        lowBatteryClockPage(pageOf(Commands::lowBattery), kThresholdRange, kThresholdFrom2V2)
    );
}

ChipProfile makeProfile()
{
    ChipProfile p;
    applyIdentity(p, kRegistryEntry);
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable(Commands::kPageOrder);

    p.pages = commandPages();
    setFieldNames(p.pages, Commands::kPageOrder);

    p.fillLists = [](Editor& e) {
        fillBandCapacitorLists(e, fourBandNames());
        fillReceiverControlLists(e, {"-103 dBm", "-97 dBm", "-91 dBm", "-85 dBm", "-79 dBm", "-73 dBm", "-67 dBm", "-61 dBm"});
        fillAfcLists(e, kinds().afc);
        fillTxConfigurationList(e);
        fillClockOutputList(e);
    };
    p.settingsOrder = tableOrder(p.table);
    p.specialWords = {{0xFE00, "Software Reset"}, {0x0000, "Status Read"}, {0xB000, "FIFO Read"},
        {0xB800, "TX Register Write", 0xFF00}};
    return p;
}

} // namespace

const ChipProfile& rfm12Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

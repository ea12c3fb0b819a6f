#include "rfm12bprofile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "pagepieces.h"
#include "registryentry.h"
#include "timerpages.h"
#include "transceiverpages.h"

namespace {

using namespace Rfm12b;

std::vector<CommandPage> commandPages()
{
    return pagesInOrder(Commands::kPageOrder,
        transceiverConfigurationPage(frequencyKind(), afcKind()),
        switchesPage(pageOf(Commands::powerManagement), 7, 0),
        frequencyPage(frequencyKind()),
        dataratePage(datarateKind()),
        receiverControlPage(pageOf(Commands::receiverControl)),
        datafilterPage(pageOf(Commands::datafilter)),
        fifoResetPage(pageOf(Commands::fifoReset), 3),
        synchronPatternPage(synchronPattern()),
        afcPage(afcKind()),
        txConfigurationPage(pageOf(Commands::txConfiguration)),
        slewRatePllPage(slewRate(), pllBandwidth()),
        // R goes up to 29.
        wakeUpTimerPage(pageOf(Commands::wakeUpTimer), {.scale = kWakeUpScale, .hasDutyCycle = true, .highestExponent = 29}),
        lowDutyCyclePage(pageOf(Commands::lowDutyCycle)),
        lowBatteryPage()
    );
}

ChipProfile makeProfile()
{
    ChipProfile p;
    applyIdentity(p, kRegistryEntry);
    p.porAllQuestion = "Really reset ALL values to POR defaults ?";
    p.table = commandTable(Commands::kPageOrder);

    p.pages = commandPages();
    setFieldNames(p.pages, Commands::kPageOrder);

    p.fillLists = [](Editor& e) {
        fillBandCapacitorLists(e, {"reserved", "433 MHz", "868 MHz", "915 MHz"});
        fillReceiverControlLists(e, {"-103 dBm", "-97 dBm", "-91 dBm", "-85 dBm", "-79 dBm", "-73 dBm", "reserved", "reserved"});
        fillAfcLists(e, afcKind());
        fillTxConfigurationList(e);
        fillSlewRatePllLists(e, slewRate(), pllBandwidth());
        fillClockOutputList(e);
    };
    p.settingsOrder = tableOrder(p.table);
    p.specialWords = {{0xFE00, "Software Reset"}, {0x0000, "Status Read"}, {0xB000, "FIFO Read"},
        {0xB800, "TX Register Write", 0xFF00}};
    return p;
}

} // namespace

const ChipProfile& rfm12bProfile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

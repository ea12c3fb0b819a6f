#include "rfm01profile.h"

#include "editor.h"
#include "rfm01pages.h"
#include "timerpages.h"

namespace {

using namespace Rfm01;

// Every operation that writes a value another page reads comes before it: the
// Configuration page names the band before the centre frequency and the AFC
// deviation are computed, the bit rate is written from the Datarate word once
// its boxes are set, and the duty-cycle is written last by the Low Duty-Cycle
// page, after both its words are in place.
std::vector<PageAction> chipRefreshOrder()
{
    return refreshOrder({
        kConfiguration,
        kFrequency,
        kDatarate,
        [](Editor& e) { refreshBitRate(e, datarateKind()); },
        kReceiverSetting,
        [](Editor& e) { refreshCentreFrequency(e, frequencyKind()); },
        kDatafilter,
        kFifo,
        kAfc,
        kWakeUpTimer,
        kLowDutyCycle,
        kLowBattery,
    });
}

ChipProfile makeProfile()
{
    ChipProfile p;
    p.title = "Orvanne";
    p.version = {1, 0, 4};
    p.credits = "RFM01 command words, bit by bit - by the RFM tools team";
    p.background = {0, 192, 0};
    p.headerPrefix = "RFM01 - ";
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable(Commands::kPageOrder);

    p.pages = {
        receiverConfigurationPage(frequencyKind(), afcKind()),
        frequencyPage(frequencyKind()),
        receiverSettingPage(kReceiverSetting),
        wakeUpTimerPage(kWakeUpTimer, true),
        lowDutyCyclePage(kLowDutyCycle),
        lowBatteryClockPage(kLowBattery, kThresholdRange),
        afcPage(afcKind()),
        filterTypeDatafilterPage(kDatafilter),
        dataratePage(datarateKind()),
        fillStartFifoPage(kFifo),
    };
    setFieldNames(p.pages, Commands::kPageOrder);

    p.fillLists = [](Editor& e) {
        fillReceiverConfigurationLists(e);
        fillReceiverLists(e);
        fillAfcLists(e, afcKind());
        fillClockOutputList(e);
    };
    p.refreshOrder = chipRefreshOrder();
    // The radio basics first, then the receive path, then the timers.
    p.settingsOrder = {kConfiguration, kFrequency, kDatarate, kReceiverSetting, kDatafilter,
                       kFifo, kAfc, kWakeUpTimer, kLowDutyCycle, kLowBattery};
    return p;
}

} // namespace

const ChipProfile& rfm01Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

#include "rfm12profile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "listitems.h"
#include "pagepieces.h"
#include "rfm12pages.h"
#include "timerpages.h"
#include "transceiverpages.h"

namespace Rfm12 {

// Every band has its constants: band 0 is the 315 MHz band.
const FrequencyPageKind& frequencyKind()
{
    static const FrequencyPageKind kind{kFrequency, kConfiguration, kBand, fourBands()};
    return kind;
}

const DataratePageKind& datarateKind()
{
    static const DataratePageKind kind = prescaledDatarateKind(kDatarate);
    return kind;
}

const AfcPageKind& afcKind()
{
    static const AfcPageKind kind = offsetModeAfcKind(kAfc, kConfiguration, kBand);
    return kind;
}

} // namespace Rfm12

namespace {

using namespace Rfm12;

CommandTable commandTable()
{
    // index, caption, settingsKey, porDefault, fixedMask, fixedValue,
    // recognitionMask, recognitionPattern, testPlace, hexField, bitBoxes
    return {
        {0, "Configuration", "Configuration", 0x8000, 0xFF00, 0x8000, 0xFF00, 0x8000, 1, "txtConfiguration", "chkConfiguration"},
        {1, "Power Management", "PowerManagement", 0x8208, 0xFF00, 0x8200, 0xFF00, 0x8200, 2, "txtPowerManagement", "chkPowerManagement"},
        {2, "Frequency", "Frequency", 0xA680, 0xF000, 0xA000, 0xF000, 0xA000, 11, "txtFrequency", "chkFrequency"},
        {3, "Datarate", "Datarate", 0xC623, 0xFF00, 0xC600, 0xFF00, 0xC600, 3, "txtDataRate", "chkDataRate"},
        {4, "Receiver Control", "RXControl", 0x9080, 0xF800, 0x9000, 0xF800, 0x9000, 10, "txtReceiverControl", "chkReceiverControl"},
        {5, "Datafilter", "Datafilter", 0xC22C, 0xFF28, 0xC228, 0xFF00, 0xC200, 4, "txtDataFilter", "chkDataFilter"},
        {6, "FIFO / Reset Mode", "FIFORes", 0xCA80, 0xFF08, 0xCA00, 0xFF00, 0xCA00, 5, "txtFIFORes", "chkFIFORes"},
        {7, "AFC", "AFC", 0xC4F7, 0xFF00, 0xC400, 0xFF00, 0xC400, 6, "txtAFC", "chkAFC"},
        {8, "TX Configuration", "TXControl", 0x9800, 0xFE08, 0x9800, 0xFE00, 0x9800, 9, "txtTXControl", "chkTXControl"},
        {9, "Wake-Up Timer", "WakeUp", 0xE196, 0xE000, 0xE000, 0xE000, 0xE000, 12, "txtWakeUp", "chkWakeUp"},
        {10, "Low Duty-Cycle", "DutyCycle", 0xC80E, 0xFF00, 0xC800, 0xFF00, 0xC800, 7, "txtDutyCycle", "chkDutyCycle"},
        {11, "LB Det./Clock Div.", "LowBatt", 0xC000, 0xFF00, 0xC000, 0xFF00, 0xC000, 8, "txtLowBatt", "chkLowBatt"},
    };
}

// Captions of the parameter bits; every other bit of a page is fixed.
std::vector<std::map<int, std::string>> bitNames()
{
    return {
        {{7, "el : Enable TX register"}, {6, "ef : Enable RX FIFO buffer"}, {5, "b1 : Band select Bit1"},
         {4, "b0 : Band select Bit0"}, {3, "x3 : Crystal load capacitor Bit3"}, {2, "x2 : Crystal load capacitor Bit2"},
         {1, "x1 : Crystal load capacitor Bit1"}, {0, "x0 : Crystal load capacitor Bit0"}},
        {{7, "er : Enable receiver chain"}, {6, "ebb : Enable baseband"}, {5, "et : Enable PLL,PA, TX"},
         {4, "es : Enable synthesizer"}, {3, "ex : Enable crystal oscillator"}, {2, "eb : Enable low battery detector"},
         {1, "ew : Enable wake-up timer"}, {0, "dc : Disable clock output"}},
        {{11, "f11"}, {10, "f10"}, {9, "f9"}, {8, "f8"}, {7, "f7"}, {6, "f6"}, {5, "f5"}, {4, "f4"}, {3, "f3"},
         {2, "f2"}, {1, "f1"}, {0, "f0"}},
        {{7, "cs"}, {6, "r6"}, {5, "r5"}, {4, "r4"}, {3, "r3"}, {2, "r2"}, {1, "r1"}, {0, "r0"}},
        {{10, "p20 : 0=INTin, 1=VDIout"}, {9, "d1 : VDI response time Bit 1"}, {8, "d0 : VDI response time Bit 0"},
         {7, "i2 : BW select Bit 2"}, {6, "i1 : BW select Bit 1"}, {5, "i0 : BW select Bit 0"},
         {4, "g1 : LNA gain select Bit 1"}, {3, "g0 : LNA gain select Bit 0"}, {2, "r2 : RSSI threshold Bit 2"},
         {1, "r1 : RSSI threshold Bit 1"}, {0, "r0 : RSSI threshold Bit 0"}},
        {{7, "al : Clock recovery auto lock"}, {6, "ml : Clock recovery lock control"},
         {4, "s : 0=digital, 1=analog filter"}, {2, "f2 : DQD threshold Bit 2"}, {1, "f1 : DQD threshold Bit 1"},
         {0, "f0 : DQD threshold Bit 0"}},
        {{7, "f3 : FIFO IT level Bit 3"}, {6, "f2 : FIFO IT level Bit 2"}, {5, "f1 : FIFO IT level Bit 1"},
         {4, "f0 : FIFO IT level Bit 0"}, {2, "al : 0=Sync pattern, 1=Always"}, {1, "ff : FIFO fill"},
         {0, "dr : Disable high sens. Reset"}},
        {{7, "a1 : Auto mode Bit 1"}, {6, "a0 : Auto mode Bit 0"}, {5, "rl1 : Range limit Bit 1"},
         {4, "rl0 : Range limit Bit 0"}, {3, "st : Strobe edge"}, {2, "fi : Fine mode"},
         {1, "oe : Offset register enable"}, {0, "en : Calculate offset"}},
        {{8, "mp"}, {7, "m3"}, {6, "m2"}, {5, "m1"}, {4, "m0"}, {2, "p2 : Output power Bit 2"},
         {1, "p1 : Output power Bit 1"}, {0, "p0 : Output power Bit 0"}},
        {{12, "r4"}, {11, "r3"}, {10, "r2"}, {9, "r1"}, {8, "r0"}, {7, "m7"}, {6, "m6"}, {5, "m5"}, {4, "m4"},
         {3, "m3"}, {2, "m2"}, {1, "m1"}, {0, "m0"}},
        {{7, "d6"}, {6, "d5"}, {5, "d4"}, {4, "d3"}, {3, "d2"}, {2, "d1"}, {1, "d0"}, {0, "en : Enable low duty-cycle"}},
        {{7, "d2 : Clock divider Bit 2"}, {6, "d1 : Clock divider Bit 1"}, {5, "d0 : Clock divider Bit 0"},
         {4, "v4 : Vlb Bit 4"}, {3, "v3 : Vlb Bit 3"}, {2, "v2 : Vlb Bit 2"}, {1, "v1 : Vlb Bit 1"},
         {0, "v0 : Vlb Bit 0"}},
    };
}

std::vector<CommandPage> commandPages()
{
    return {
        transceiverConfigurationPage(frequencyKind(), afcKind()),
        switchesPage(kPowerManagement, 7, 0),
        frequencyPage(frequencyKind()),
        dataratePage(datarateKind()),
        receiverControlPage(kReceiverControl),
        datafilterPage(kDatafilter),
        // Bit 3 is fixed: the comment lines start at bit 2.
        fifoResetPage(kFifoReset, 2),
        afcPage(afcKind()),
        txConfigurationPage(kTxConfiguration),
        wakeUpTimerPage(kWakeUpTimer, true),
        lowDutyCyclePage(kLowDutyCycle),
        lowBatteryClockPage(kLowBattery, kThresholdRange),
    };
}

// Every operation that writes a value another page reads comes before it: the
// Configuration page names the band before the centre frequency is computed,
// and the bit rate is written from the Datarate word once its boxes are set.
std::vector<PageAction> chipRefreshOrder()
{
    return refreshOrder({
        kConfiguration,
        kPowerManagement,
        kFrequency,
        kDatarate,
        [](Editor& e) { refreshBitRate(e, datarateKind()); },
        kReceiverControl,
        [](Editor& e) { refreshCentreFrequency(e, frequencyKind()); },
        kDatafilter,
        kFifoReset,
        kAfc,
        kTxConfiguration,
        kWakeUpTimer,
        kLowDutyCycle,
        kLowBattery,
    });
}

ChipProfile makeProfile()
{
    ChipProfile p;
    p.title = "Pellinor";
    p.version = {1, 0, 4};
    p.credits = "RFM12 command words, bit by bit - by the RFM tools team";
    p.background = {0, 0, 192};
    p.headerPrefix = "RFM12 - ";
    p.porAllQuestion = "Really reset all values to POR defaults ?";
    p.table = commandTable();

    p.pages = commandPages();
    setBitNames(p.pages, bitNames());

    p.fillLists = [](Editor& e) {
        fillBandCapacitorLists(e, fourBandNames());
        fillReceiverControlLists(e, {"-103 dBm", "-97 dBm", "-91 dBm", "-85 dBm", "-79 dBm", "-73 dBm", "-67 dBm", "-61 dBm"});
        fillAfcLists(e, afcKind());
        fillTxConfigurationList(e);
        fillClockOutputList(e);
    };
    p.refreshOrder = chipRefreshOrder();
    p.settingsOrder = tableOrder(p.table);
    return p;
}

} // namespace

const ChipProfile& rfm12Profile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

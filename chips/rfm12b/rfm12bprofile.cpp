#include "rfm12bprofile.h"

#include "bandcapacitor.h"
#include "editor.h"
#include "pagepieces.h"
#include "rfm12bpages.h"
#include "timerpages.h"
#include "transceiverpages.h"

namespace {

CommandTable commandTable()
{
    // index, caption, settingsKey, porDefault, fixedMask, fixedValue,
    // recognitionMask, recognitionPattern, testPlace, hexField, bitBoxes
    return {
        {0, "Configuration", "Configuration", 0x8008, 0xFF00, 0x8000, 0xFF00, 0x8000, 1, "txtConfiguration", "chkConfiguration"},
        {1, "Power Management", "PowerManagement", 0x8208, 0xFF00, 0x8200, 0xFF00, 0x8200, 2, "txtPowerManagement", "chkPowerManagement"},
        {2, "Frequency", "Frequency", 0xA680, 0xF000, 0xA000, 0xF000, 0xA000, 13, "txtFrequency", "chkFrequency"},
        {3, "Datarate", "Datarate", 0xC623, 0xFF00, 0xC600, 0xFF00, 0xC600, 3, "txtDataRate", "chkDataRate"},
        {4, "Receiver Control", "RXControl", 0x9080, 0xF800, 0x9000, 0xF800, 0x9000, 12, "txtReceiverControl", "chkReceiverControl"},
        {5, "Datafilter", "Datafilter", 0xC22C, 0xFF28, 0xC228, 0xFF00, 0xC200, 4, "txtDataFilter", "chkDataFilter"},
        {6, "FIFO / Reset Mode", "FIFORes", 0xCA80, 0xFF00, 0xCA00, 0xFF00, 0xCA00, 5, "txtFIFORes", "chkFIFORes"},
        {7, "Synchron Pattern", "SyncPattern", 0xCED4, 0xFF00, 0xCE00, 0xFF00, 0xCE00, 6, "txtSyncPattern", "chkSyncPattern"},
        {8, "AFC", "AFC", 0xC4F7, 0xFF00, 0xC400, 0xFF00, 0xC400, 7, "txtAFC", "chkAFC"},
        {9, "TX Configuration", "TXControl", 0x9800, 0xFE08, 0x9800, 0xFE00, 0x9800, 11, "txtTXControl", "chkTXControl"},
        {10, "PLL", "PLL", 0xCC67, 0xFF82, 0xCC02, 0xFF00, 0xCC00, 8, "txtPLL", "chkPLL"},
        {11, "Wake-Up Timer", "WakeUp", 0xE196, 0xE000, 0xE000, 0xE000, 0xE000, 14, "txtWakeUp", "chkWakeUp"},
        {12, "Low Duty-Cycle", "DutyCycle", 0xC80E, 0xFF00, 0xC800, 0xFF00, 0xC800, 9, "txtDutyCycle", "chkDutyCycle"},
        {13, "LB Det./Clock Div.", "LowBatt", 0xC000, 0xFF00, 0xC000, 0xFF00, 0xC000, 10, "txtLowBatt", "chkLowBatt"},
    };
}

// Captions of the parameter bits; every other bit of a page is fixed.
std::vector<std::map<int, std::string>> bitNames()
{
    return {
        {{7, "el : Enable TX register"}, {6, "ef : Enable RX FIFO buffer"}, {5, "b1 : Band select Bit1"},
         {4, "b0 : Band select Bit0"}, {3, "x3 : Crystal load capacitor Bit3"}, {2, "x2 : Crystal load capacitor Bit2"},
         {1, "x1 : Crystal load capacitor Bit1"}, {0, "x0 : Crystal load capacitor Bit0"}},
        {{7, "er : Enable receiver chain"}, {6, "ebb : Enable baseband circuit"}, {5, "et : Enable PLL,PA, TX"},
         {4, "es : Enable synthesizer"}, {3, "ex : Enable crystal oscillator"}, {2, "eb : Enable low battery detector"},
         {1, "ew : Enable wake-up timer"}, {0, "dc : Disable clock output"}},
        {{11, "f11"}, {10, "f10"}, {9, "f9"}, {8, "f8"}, {7, "f7"}, {6, "f6"}, {5, "f5"}, {4, "f4"}, {3, "f3"},
         {2, "f2"}, {1, "f1"}, {0, "f0"}},
        {{7, "cs"}, {6, "r6"}, {5, "r5"}, {4, "r4"}, {3, "r3"}, {2, "r2"}, {1, "r1"}, {0, "r0"}},
        {{10, "p16 : 0=INTin, 1=VDIout"}, {9, "d1 : VDI response time Bit 1"}, {8, "d0 : VDI response time Bit 0"},
         {7, "i2 : BW select Bit 2"}, {6, "i1 : BW select Bit 1"}, {5, "i0 : BW select Bit 0"},
         {4, "g1 : LNA gain select Bit 1"}, {3, "g0 : LNA gain select Bit 0"}, {2, "r2 : RSSI threshold Bit 2"},
         {1, "r1 : RSSI threshold Bit 1"}, {0, "r0 : RSSI threshold Bit 0"}},
        {{7, "al : Clock recovery auto lock control"}, {6, "ml : Clock recovery lock control"},
         {4, "s : (0=digital, 1=analog filter)"}, {2, "f2 : DQD threshold Bit 2"}, {1, "f1 : DQD threshold Bit 1"},
         {0, "f0 : DQD threshold Bit 0"}},
        {{7, "f3 : FIFO IT level Bit 3"}, {6, "f2 : FIFO IT level Bit 2"}, {5, "f1 : FIFO IT level Bit 1"},
         {4, "f0 : FIFO IT level Bit 0"}, {3, "sp : Select single Byte Sync pattern"},
         {2, "al : Disable Sync pattern recognition"}, {1, "ff : FIFO fill"}, {0, "dr : Disable highly sensitive Reset"}},
        {{7, "b7"}, {6, "b6"}, {5, "b5"}, {4, "b4"}, {3, "b3"}, {2, "b2"}, {1, "b1"}, {0, "b0"}},
        {{7, "a1 : Auto mode Bit 1"}, {6, "a0 : Auto mode Bit 0"}, {5, "rl1 : Range limit Bit 1"},
         {4, "rl0 : Range limit Bit 0"}, {3, "st : Strobe edge"}, {2, "fi : Fine mode"},
         {1, "oe : Offset register enable"}, {0, "en : Calculate offset"}},
        {{8, "mp"}, {7, "m3"}, {6, "m2"}, {5, "m1"}, {4, "m0"}, {2, "p2 : Output power Bit 2"},
         {1, "p1 : Output power Bit 1"}, {0, "p0 : Output power Bit 0"}},
        {{6, "ob1 : Clock output slew rate Bit 1"}, {5, "ob0 : Clock output slew rate Bit 0"},
         {4, "lpx : Enable low power crystal oscillator"}, {3, "ddy : Enable phase detector delay"},
         {2, "ddit : Disable PLL loop dithering"}, {0, "bw0 : PLL bandwidth Bit 0"}},
        {{12, "r4"}, {11, "r3"}, {10, "r2"}, {9, "r1"}, {8, "r0"}, {7, "m7"}, {6, "m6"}, {5, "m5"}, {4, "m4"},
         {3, "m3"}, {2, "m2"}, {1, "m1"}, {0, "m0"}},
        {{7, "d6"}, {6, "d5"}, {5, "d4"}, {4, "d3"}, {3, "d2"}, {2, "d1"}, {1, "d0"}, {0, "en : Enable low duty-cycle"}},
        {{7, "d2 : Clock divider Bit 2"}, {6, "d1 : Clock divider Bit 1"}, {5, "d0 : Clock divider Bit 0"},
         {4, "v4 : Vlb Bit 4"}, {3, "v3 : Vlb Bit 3"}, {2, "v2 : Vlb Bit 2"}, {1, "v1 : Vlb Bit 1"},
         {0, "v0 : Vlb Bit 0"}},
    };
}

using namespace Rfm12b;

std::vector<CommandPage> commandPages()
{
    return {
        transceiverConfigurationPage(frequencyKind(), afcKind()),
        switchesPage(kPowerManagement, 7, 0),
        frequencyPage(frequencyKind()),
        dataratePage(datarateKind()),
        receiverControlPage(kReceiverControl),
        datafilterPage(kDatafilter),
        fifoResetPage(kFifoReset, 3),
        synchronPatternPage(),
        afcPage(afcKind()),
        txConfigurationPage(kTxConfiguration),
        pllPage(),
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
        kSynchronPattern,
        kAfc,
        kTxConfiguration,
        kPll,
        kWakeUpTimer,
        kLowDutyCycle,
        kLowBattery,
    });
}

ChipProfile makeProfile()
{
    ChipProfile p;
    p.title = "Tarnwick";
    p.version = {1, 0, 0};
    p.credits = "RFM12B command words, bit by bit - by the RFM tools team";
    p.background = {0, 128, 128};
    p.headerPrefix = "RFM12B - ";
    p.porAllQuestion = "Really reset ALL values to POR defaults ?";
    p.table = commandTable();

    p.pages = commandPages();
    setBitNames(p.pages, bitNames());

    p.fillLists = [](Editor& e) {
        fillBandCapacitorLists(e, {"reserved", "433 MHz", "868 MHz", "915 MHz"});
        fillReceiverControlLists(e, {"-103 dBm", "-97 dBm", "-91 dBm", "-85 dBm", "-79 dBm", "-73 dBm", "reserved", "reserved"});
        fillAfcLists(e, afcKind());
        fillTxConfigurationList(e);
        fillPllLists(e);
        fillClockOutputList(e);
    };
    p.refreshOrder = chipRefreshOrder();
    p.settingsOrder = tableOrder(p.table);
    return p;
}

} // namespace

const ChipProfile& rfm12bProfile()
{
    static const ChipProfile profile = makeProfile();
    return profile;
}

#include "rfm01pages.h"

namespace Rfm01 {

CommandTable commandTable()
{
    // The Datafilter word keeps bit 5 at 1 besides its command byte C4; the
    // recognizer tests the command byte alone.
    // index, caption, settingsKey, porDefault, fixedMask, fixedValue,
    // recognitionMask, recognitionPattern, testPlace, hexField, bitBoxes
    return {
        {0, "Configuration", "Configuration", 0x893A, 0xE000, 0x8000, 0xE000, 0x8000, 9, "txtConfiguration", "chkConfiguration"},
        {1, "Frequency", "Frequency", 0xA680, 0xF000, 0xA000, 0xF000, 0xA000, 8, "txtFrequency", "chkFrequency"},
        {2, "Receiver Setting", "RXControl", 0xC0C1, 0xFF00, 0xC000, 0xFF00, 0xC000, 1, "txtReceiverControl", "chkReceiverControl"},
        {3, "Wake-Up Timer", "WakeUp", 0xE196, 0xE000, 0xE000, 0xE000, 0xE000, 10, "txtWakeUp", "chkWakeUp"},
        {4, "Low Duty-Cycle", "DutyCycle", 0xCC0E, 0xFF00, 0xCC00, 0xFF00, 0xCC00, 2, "txtDutyCycle", "chkDutyCycle"},
        {5, "LB Det./Clock Div.", "LowBatt", 0xC200, 0xFF00, 0xC200, 0xFF00, 0xC200, 3, "txtLowBatt", "chkLowBatt"},
        {6, "AFC", "AFC", 0xC6F7, 0xFF00, 0xC600, 0xFF00, 0xC600, 4, "txtAFC", "chkAFC"},
        {7, "Datafilter", "Datafilter", 0xC42C, 0xFF20, 0xC420, 0xFF00, 0xC400, 5, "txtDataFilter", "chkDataFilter"},
        {8, "Datarate", "Datarate", 0xC823, 0xFF00, 0xC800, 0xFF00, 0xC800, 6, "txtDataRate", "chkDataRate"},
        {9, "FIFO", "FIFORes", 0xCE85, 0xFF00, 0xCE00, 0xFF00, 0xCE00, 7, "txtFIFORes", "chkFIFORes"},
    };
}

std::vector<std::map<int, std::string>> bitNames()
{
    return {
        {{12, "b1 : Band select Bit 1"}, {11, "b0 : Band select Bit 0"}, {10, "eb : Enable low battery detector"},
         {9, "et : Enable wake-up timer"}, {8, "ex : Enable crystal osc. during sleep"},
         {7, "x3 : Crystal load capacitor Bit 3"}, {6, "x2 : Crystal load capacitor Bit 2"},
         {5, "x1 : Crystal load capacitor Bit 1"}, {4, "x0 : Crystal load capacitor Bit 0"},
         {3, "i2 : Bandwidth select Bit 2"}, {2, "i1 : Bandwidth select Bit 1"}, {1, "i0 : Bandwidth select Bit 0"},
         {0, "dc : Disable clock output"}},
        {{11, "f11"}, {10, "f10"}, {9, "f9"}, {8, "f8"}, {7, "f7"}, {6, "f6"}, {5, "f5"}, {4, "f4"}, {3, "f3"},
         {2, "f2"}, {1, "f1"}, {0, "f0"}},
        {{7, "d1 : VDI output select Bit 1"}, {6, "d0 : VDI output select Bit 0"}, {5, "g1 : LNA gain select Bit 1"},
         {4, "g0 : LNA gain select Bit 0"}, {3, "r2 : RSSI threshold Bit 2"}, {2, "r1 : RSSI threshold Bit 1"},
         {1, "r0 : RSSI threshold Bit 0"}, {0, "en : Enable receiver ch. / crystal osc."}},
        {{12, "r4"}, {11, "r3"}, {10, "r2"}, {9, "r1"}, {8, "r0"}, {7, "m7"}, {6, "m6"}, {5, "m5"}, {4, "m4"},
         {3, "m3"}, {2, "m2"}, {1, "m1"}, {0, "m0"}},
        {{7, "d6"}, {6, "d5"}, {5, "d4"}, {4, "d3"}, {3, "d2"}, {2, "d1"}, {1, "d0"}, {0, "en : Enable low duty-cycle"}},
        {{7, "d2 : Clock divider Bit 2"}, {6, "d1 : Clock divider Bit 1"}, {5, "d0 : Clock divider Bit 0"},
         {4, "t4 : Low battery detector threshold Bit 4"}, {3, "t3 : Low battery detector threshold Bit 3"},
         {2, "t2 : Low battery detector threshold Bit 2"}, {1, "t1 : Low battery detector threshold Bit 1"},
         {0, "t0 : Low battery detector threshold Bit 0"}},
        {{7, "a1 : Auto mode Bit 1"}, {6, "a0 : Auto mode Bit 0"}, {5, "rl1 : Range limit Bit 1"},
         {4, "rl0 : Range limit Bit 0"}, {3, "st : Strobe edge"}, {2, "fi : Fine mode"},
         {1, "oe : Offset register enable"}, {0, "en : Calculate offset"}},
        {{7, "al : Clock recovery auto lock"}, {6, "ml : Clock recovery lock control"},
         {4, "s1 : Datafilter type Bit 1"}, {3, "s0 : Datafilter type Bit 0"}, {2, "f2 : DQD threshold Bit 2"},
         {1, "f1 : DQD threshold Bit 1"}, {0, "f0 : DQD threshold Bit 0"}},
        {{7, "cs"}, {6, "r6"}, {5, "r5"}, {4, "r4"}, {3, "r3"}, {2, "r2"}, {1, "r1"}, {0, "r0"}},
        {{7, "f3 : FIFO IT level Bit 3"}, {6, "f2 : FIFO IT level Bit 2"}, {5, "f1 : FIFO IT level Bit 1"},
         {4, "f0 : FIFO IT level Bit 0"}, {3, "s1 : FIFO fill start condition Bit 1"},
         {2, "s0 : FIFO fill start condition Bit 0"}, {1, "ff : FIFO fill"}, {0, "fe : Enable 16 Bit FIFO"}},
    };
}

} // namespace Rfm01

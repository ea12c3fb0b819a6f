#include "rfm02pages.h"

namespace Rfm02 {

namespace {
constexpr CommandWord fixedBy(CommandWord parameterMask)
{
    return static_cast<CommandWord>(~parameterMask);
}
} // namespace

CommandTable commandTable()
{
    // The RFM02's table names the bits the user sets; the fixed mask is the rest.
    // index, caption, settingsKey, porDefault, fixedMask, fixedValue,
    // recognitionMask, recognitionPattern, testPlace, hexField, bitBoxes
    return {
        {0, "Configuration", "Configuration", 0x8080, fixedBy(0x1FFF), 0x8000, 0xE000, 0x8000, 8, "txtConfiguration", "chkConfiguration"},
        {1, "Power Management", "PowerManagement", 0xC000, fixedBy(0x00FF), 0xC000, 0xFF00, 0xC000, 1, "txtPowerManagement", "chkPowerManagement"},
        {2, "Frequency", "Frequency", 0xA7D0, fixedBy(0x0FFF), 0xA000, 0xF000, 0xA000, 7, "txtFrequency", "chkFrequency"},
        {3, "Datarate", "Datarate", 0xC800, fixedBy(0x00FF), 0xC800, 0xFF00, 0xC800, 2, "txtDataRate", "chkDataRate"},
        {4, "Power Setting", "TXControl", 0xB000, fixedBy(0x0700), 0xB000, 0xF800, 0xB000, 6, "txtTXControl", "chkTXControl"},
        {5, "LB Det./TX Sync.", "LowBatt", 0xC200, fixedBy(0x00BF), 0xC200, 0xFF00, 0xC200, 3, "txtLowBatt", "chkLowBatt"},
        {6, "Sleep", "Sleep", 0xC400, fixedBy(0x00FF), 0xC400, 0xFF00, 0xC400, 4, "txtSleep", "chkSleep"},
        {7, "Wake-Up Timer", "WakeUp", 0xE000, fixedBy(0x1FFF), 0xE000, 0xE000, 0xE000, 9, "txtWakeUp", "chkWakeUp"},
        {8, "PLL", "PLL", 0xD2C0, fixedBy(0x00C0), 0xD200, 0xFF00, 0xD200, 5, "txtPLL", "chkPLL"},
    };
}

std::vector<std::map<int, std::string>> bitNames()
{
    return {
        {{12, "b1 : Band select Bit1"}, {11, "b0 : Band select Bit0"}, {10, "d2 : Clock divider Bit2"},
         {9, "d1 : Clock divider Bit1"}, {8, "d0 : Clock divider Bit0"}, {7, "x3 : Crystal load capacitor Bit3"},
         {6, "x2 : Crystal load capacitor Bit2"}, {5, "x1 : Crystal load capacitor Bit1"},
         {4, "x0 : Crystal load capacitor Bit0"}, {3, "ms : FSK sign"}, {2, "m2 : FSK deviation Bit2"},
         {1, "m1 : FSK deviation Bit1"}, {0, "m0 : FSK deviation Bit0"}},
        {{7, "a1 : Automatic control Bit1"}, {6, "a0 : Automatic control Bit0"}, {5, "ex : Enable crystal oscillator"},
         {4, "es : Enable synthesizer"}, {3, "ea : Enable power amplifier"}, {2, "eb : Enable low battery detector"},
         {1, "et : Enable wake-up timer"}, {0, "dc : Disable clock output"}},
        {{11, "f11"}, {10, "f10"}, {9, "f9"}, {8, "f8"}, {7, "f7"}, {6, "f6"}, {5, "f5"}, {4, "f4"}, {3, "f3"},
         {2, "f2"}, {1, "f1"}, {0, "f0"}},
        {{7, "r7"}, {6, "r6"}, {5, "r5"}, {4, "r4"}, {3, "r3"}, {2, "r2"}, {1, "r1"}, {0, "r0"}},
        {{10, "p2 : Output power Bit2"}, {9, "p1 : Output power Bit1"}, {8, "p0 : Output power Bit0"}},
        {{7, "dwc : Disable wake-up timer calibration"}, {5, "ebs : Enable TX bit synchronization"},
         {4, "t4 : Vlb Bit4"}, {3, "t3 : Vlb Bit3"}, {2, "t2 : Vlb Bit2"}, {1, "t1 : Vlb Bit1"}, {0, "t0 : Vlb Bit0"}},
        {{7, "s7"}, {6, "s6"}, {5, "s5"}, {4, "s4"}, {3, "s3"}, {2, "s2"}, {1, "s1"}, {0, "s0"}},
        {{12, "r4"}, {11, "r3"}, {10, "r2"}, {9, "r1"}, {8, "r0"}, {7, "m7"}, {6, "m6"}, {5, "m5"}, {4, "m4"},
         {3, "m3"}, {2, "m2"}, {1, "m1"}, {0, "m0"}},
        {{7, "c1 : PLL current Bit1"}, {6, "c0 : PLL current Bit0"}},
    };
}

} // namespace Rfm02

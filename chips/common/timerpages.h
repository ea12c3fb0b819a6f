#pragma once

#include "chipprofile.h"
#include "lowbattery.h"
#include "rangeclamp.h"
#include "wakeuptimer.h"

// The wake-up timer, low duty-cycle and low battery detector pages, which the
// modules lay out alike (R in bits 12-8 and M in bits 7-0; D in bits 7-1;
// clock divider in bits 7-5 and threshold in bits 4-0).

// The Wake-Up Timer page: r4...r0, m7...m0 and the period. Where the chip has
// a Low Duty-Cycle page, its duty-cycle follows the mantissa.
struct WakeUpTimerKind {
    WakeUpScale scale;
    bool hasDutyCycle = false;
    // The highest R that gives a period; of a word with a higher one the
    // comment lines say that it is none (and which special word it is).
    unsigned highestExponent = 31;
};
CommandPage wakeUpTimerPage(int page, const WakeUpTimerKind& kind);

// The Low Duty-Cycle page: d6...d0 and the duty-cycle against the wake-up
// mantissa.
CommandPage lowDutyCyclePage(int page);
// Writes the duty-cycle from the texts of the on-time and mantissa fields.
void refreshDutyCycle(Editor& editor);

// The low battery threshold voltage field: its row, and the writer and commit
// that a page adds to its own.
RowDecl thresholdVoltageRow();
void writeThresholdVoltage(Editor& editor, int page, const ThresholdScale& scale);
void commitThresholdVoltage(Editor& editor, int page, const RegisterRange& range, const ThresholdScale& scale);

// A page of the low battery threshold alone: the voltage row, its writer
// and commit, and the comment line "Vlb = 2.2 V". Chips add their own
// controls and comment lines to it.
CommandPage thresholdVoltagePage(int page, const RegisterRange& thresholdRange, const ThresholdScale& scale);

// The LB Det./Clock Div. page: threshold voltage and clock output.
CommandPage lowBatteryClockPage(int page, const RegisterRange& thresholdRange, const ThresholdScale& scale);
void fillClockOutputList(Editor& editor);

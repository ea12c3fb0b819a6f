#pragma once

#include "chipprofile.h"
#include "frequencypage.h"
#include "lowbattery.h"
#include "pagepieces.h"
#include "rangeclamp.h"

#include <string>
#include <vector>

class Editor;

// Pages of a transmitter module laid out as the RFM02 lays them out, each a
// kind whose fields and page indices come from the chip's own page order, so
// that a variant of the module gives its own declarations and copies no page.

// The Configuration page: the band and crystal load capacitor (the band is
// the one the Frequency page follows), the clock output, the FSK deviation
// that m sets and the sign bit of the deviation.
struct TransmitterConfigurationKind {
    FrequencyPageKind frequency;        // its band field and Configuration page
    std::vector<std::string> bandNames; // the band list, by band index
    PageField capacitor;
    ListField clockOutput;
    PageField deviation;
    int fskSignBit;
    unsigned deviationStep;             // kHz that each step of m adds
};
CommandPage transmitterConfigurationPage(const TransmitterConfigurationKind& kind);
void fillTransmitterConfigurationLists(Editor& editor, const TransmitterConfigurationKind& kind);

// Power Setting: the output power list and its comment line.
CommandPage outputPowerPage(const ListField& power);
void fillOutputPowerList(Editor& editor, const ListField& power);

// LB Det./TX Sync.: the threshold voltage, then the comment lines of the two
// switches beside it (wake-up timer calibration, TX bit synchronization).
CommandPage lowBatterySyncPage(int page, const RegisterRange& thresholdRange, const ThresholdScale& scale,
    int calibrationBit, int synchronizationBit);

// Sleep: the count of clock output periods before the module sleeps.
CommandPage sleepCountPage(const HexSubField& count);

// PLL: the charge pump current as a list of coded values.
CommandPage pllCurrentPage(const CodedListField& current);
void fillPllCurrentList(Editor& editor, const CodedListField& current);

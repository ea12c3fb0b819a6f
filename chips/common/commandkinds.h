#pragma once

#include "commanddecl.h"

// Commands that several modules have with the same fields, declared once.
// A module gives its power-on word (which carries its command prefix) and
// the place of the command's rule in its recognizer's sequence.
namespace CommandKinds {

// The fields that the shared page kinds work on.
inline constexpr FieldDecl frequencyF{"f{i}", 0, 12};
inline constexpr FieldDecl prescaler{"cs", 7};
inline constexpr FieldDecl rateR{"r{i}", 0, 7};
inline constexpr FieldDecl afcAutoMode{"a{i} : Auto mode Bit {i}", 6, 2};
inline constexpr FieldDecl afcRangeLimit{"rl{i} : Range limit Bit {i}", 4, 2};
inline constexpr FieldDecl wakeUpExponent{"r{i}", 8, 5};
inline constexpr FieldDecl wakeUpMantissa{"m{i}", 0, 8};
inline constexpr FieldDecl dutyOnTime{"d{i}", 1, 7};

consteval CommandDecl frequency(CommandWord por, int testPlace)
{
    return checked({
        .caption = "Frequency",
        .settingsKey = "Frequency",
        .controls = "Frequency",
        .por = por,
        .recognitionMask = 0xF000,
        .testPlace = testPlace,
        .fields = {{frequencyF}},
    });
}

// With the prescaler bit cs above the seven bits of R.
consteval CommandDecl prescaledDatarate(CommandWord por, int testPlace)
{
    return checked({
        .caption = "Datarate",
        .settingsKey = "Datarate",
        .controls = "DataRate",
        .por = por,
        .recognitionMask = 0xFF00,
        .testPlace = testPlace,
        .fields = {{prescaler, rateR}},
    });
}

consteval CommandDecl afc(CommandWord por, int testPlace)
{
    return checked({
        .caption = "AFC",
        .settingsKey = "AFC",
        .controls = "AFC",
        .por = por,
        .recognitionMask = 0xFF00,
        .testPlace = testPlace,
        .fields = {{
            afcAutoMode,
            afcRangeLimit,
            {"st : Strobe edge", 3},
            {"fi : Fine mode", 2},
            {"oe : Offset register enable", 1},
            {"en : Calculate offset", 0},
        }},
    });
}

consteval CommandDecl wakeUpTimer(CommandWord por, int testPlace)
{
    return checked({
        .caption = "Wake-Up Timer",
        .settingsKey = "WakeUp",
        .controls = "WakeUp",
        .por = por,
        .recognitionMask = 0xE000,
        .testPlace = testPlace,
        .fields = {{wakeUpExponent, wakeUpMantissa}},
    });
}

consteval CommandDecl lowDutyCycle(CommandWord por, int testPlace)
{
    return checked({
        .caption = "Low Duty-Cycle",
        .settingsKey = "DutyCycle",
        .controls = "DutyCycle",
        .por = por,
        .recognitionMask = 0xFF00,
        .testPlace = testPlace,
        .fields = {{dutyOnTime, {"en : Enable low duty-cycle", 0}}},
    });
}

} // namespace CommandKinds

// Conversions between register values and physical values: every value a
// page shows must read back as the register value it came from, and entries
// must round and clamp as the range messages say.

#include "afcdeviation.h"
#include "arithmetic.h"
#include "bandfrequency.h"
#include "bitrate.h"
#include "editor.h"
#include "fakes.h"
#include "lowbattery.h"
#include "rangeclamp.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"
#include "rfm12profile.h"
#include "wakeuptimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Arithmetic::Bound;

struct NamedBand {
    std::string name;
    BandConstants constants;
};

// The bands of the RFM12B, and the 315 MHz band of the other modules.
const std::vector<NamedBand> kBands{
    {"315 MHz", {1, 31}},
    {"433 MHz", {1, 43}},
    {"868 MHz", {2, 43}},
    {"915 MHz", {3, 30}},
};

// The bands that each program's Frequency page computes with, as the chips
// declare them; a band without constants ("reserved") takes no frequency.
std::vector<NamedBand> chipBands()
{
    struct Chip {
        const char* program;
        const FrequencyPageKind& kind;
    };
    std::vector<NamedBand> bands;
    for (const Chip& chip : {Chip{"Tarnwick", Rfm12b::frequencyKind()}, Chip{"Pellinor", Rfm12::kinds().frequency},
             Chip{"Quessel", Rfm02::frequencyKind()}, Chip{"Orvanne", Rfm01::kinds().frequency}}) {
        for (std::size_t b = 0; b < chip.kind.bands.size(); ++b)
            if (const auto& constants = chip.kind.bands[b])
                bands.push_back({std::string(chip.program) + " band " + std::to_string(b), *constants});
    }
    return bands;
}

// The chips' low battery detectors: register range and voltages, and the
// most characters a threshold text of theirs takes ("2.2", "2.25").
struct ThresholdDetector {
    const char* program;
    RegisterRange range;
    ThresholdScale scale;
    std::size_t longestText;
};
const std::vector<ThresholdDetector> kThresholdDetectors{
    {"Tarnwick", Rfm12b::kThresholdRange, Rfm12b::kThresholdScale, 4},
    {"Pellinor", Rfm12::kThresholdRange, kThresholdFrom2V2, 3},
    {"Quessel", Rfm02::kThresholdRange, kThresholdFrom2V2, 3},
    {"Orvanne", Rfm01::kThresholdRange, kThresholdFrom2V2, 3},
};

// What an entry of `text` stores: the leading number, the conversion, and
// rounding into the register range.
Arithmetic::Rounded frequencyEntry(BandConstants band, const std::string& text)
{
    const RegisterRange& r = kFrequencyParameterRange;
    return Arithmetic::roundIntoRange(frequencyParameter(band, Arithmetic::leadingNumber(text)), r.low, r.high);
}

Arithmetic::Rounded bitRateEntry(const std::string& text, unsigned divisor, std::int64_t highest)
{
    return Arithmetic::roundIntoRange(bitRateParameter(Arithmetic::leadingNumber(text), divisor), 0, highest);
}

Arithmetic::Rounded voltageEntry(const std::string& text, const RegisterRange& range, const ThresholdScale& scale)
{
    return Arithmetic::roundIntoRange(thresholdStep(scale, Arithmetic::leadingNumber(text)), range.low, range.high);
}

Arithmetic::Rounded voltageEntry(const std::string& text, const ThresholdScale& scale = kThresholdFrom2V2)
{
    return voltageEntry(text, {"v4...v0", 0, 31}, scale);
}

// ---------------------------------------------------------------------------
// Round trips, exhaustively

TEST(RoundTrip, EveryCentreFrequencyReadsBackAsItsF)
{
    std::vector<NamedBand> bands = kBands;
    const std::vector<NamedBand> declared = chipBands();
    bands.insert(bands.end(), declared.begin(), declared.end());
    ASSERT_EQ(declared.size(), 15u) << "Tarnwick has three bands with constants, Pellinor, Quessel and Orvanne four each";
    for (const NamedBand& band : bands) {
        for (unsigned f = 96; f <= 3903; ++f) {
            const std::string shown = centreFrequencyText(band.constants, f);
            const Arithmetic::Rounded back = frequencyEntry(band.constants, shown);
            ASSERT_EQ(back.bound, Bound::Inside) << band.name << " F=" << f << " shown " << shown;
            ASSERT_EQ(back.value, f) << band.name << " F=" << f << " shown " << shown;
            ASSERT_LE(shown.size(), 8u) << band.name << " F=" << f << " does not fit the field";
        }
    }
}

TEST(RoundTrip, EveryBitRateReadsBackAsItsR)
{
    struct Case {
        const char* name;
        unsigned divisor;
        unsigned highest;
    };
    const DataratePageKind& tarnwick = Rfm12b::datarateKind();
    const DataratePageKind& quessel = Rfm02::datarateKind();
    const DataratePageKind& orvanne = Rfm01::kinds().datarate;
    ASSERT_TRUE(orvanne.prescaler.has_value()) << "Orvanne's rate has the cs prescaler";
    const auto highest = [](const DataratePageKind& kind) { return static_cast<unsigned>(kind.range.high); };
    const std::vector<Case> cases{
        {"7-bit R, cs clear", prescalerDivisor(false), 127},
        {"7-bit R, cs set", prescalerDivisor(true), 127},
        {"8-bit R, no prescaler", prescalerDivisor(false), 255},
        {"Tarnwick, cs clear", prescalerDivisor(false), highest(tarnwick)},
        {"Tarnwick, cs set", prescalerDivisor(true), highest(tarnwick)},
        {"Quessel", prescalerDivisor(quessel.prescaler.has_value()), highest(quessel)},
        {"Orvanne, cs clear", prescalerDivisor(false), highest(orvanne)},
        {"Orvanne, cs set", prescalerDivisor(true), highest(orvanne)},
    };
    for (const Case& c : cases) {
        for (unsigned r = 0; r <= c.highest; ++r) {
            const std::string shown = bitRateText(r, c.divisor);
            const Arithmetic::Rounded back = bitRateEntry(shown, c.divisor, c.highest);
            ASSERT_EQ(back.bound, Bound::Inside) << c.name << " R=" << r << " shown " << shown;
            ASSERT_EQ(back.value, r) << c.name << " R=" << r << " shown " << shown;
        }
    }
}

TEST(RoundTrip, EveryThresholdVoltageReadsBackAsItsStep)
{
    for (const ThresholdDetector& detector : kThresholdDetectors) {
        const RegisterRange& range = detector.range;
        ASSERT_EQ(range.low, 0) << detector.program;
        for (std::int64_t v = range.low; v <= range.high; ++v) {
            const std::string shown = thresholdVoltageText(detector.scale, static_cast<unsigned>(v));
            const Arithmetic::Rounded back = voltageEntry(shown, range, detector.scale);
            ASSERT_EQ(back.bound, Bound::Inside) << detector.program << " v=" << v << " shown " << shown;
            ASSERT_EQ(back.value, v) << detector.program << " v=" << v << " shown " << shown;
            ASSERT_LE(shown.size(), detector.longestText)
                << detector.program << " v=" << v << " is not on its 0.1 V grid: " << shown;
        }
    }
}

// ---------------------------------------------------------------------------
// Shown texts

TEST(ShownValues, CentreFrequenciesAtTheEndsOfEachBand)
{
    struct Case {
        const char* band;
        BandConstants constants;
        unsigned f;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"315 MHz lowest", {1, 31}, 96, "310.24"},
        {"315 MHz highest", {1, 31}, 3903, "319.7575"},
        {"433 MHz lowest", {1, 43}, 96, "430.24"},
        {"433 MHz POR F", {1, 43}, 0x680, "434.16"},
        {"433 MHz 433.92", {1, 43}, 1568, "433.92"},
        {"433 MHz highest", {1, 43}, 3903, "439.7575"},
        {"433 MHz all twelve bits", {1, 43}, 4095, "440.2375"},
        {"868 MHz lowest", {2, 43}, 96, "860.48"},
        {"868 MHz F = 2000", {2, 43}, 2000, "870"},
        {"868 MHz highest", {2, 43}, 3903, "879.515"},
        {"915 MHz lowest", {3, 30}, 96, "900.72"},
        {"915 MHz F = 1568", {3, 30}, 1568, "911.76"},
        {"915 MHz highest", {3, 30}, 3903, "929.2725"},
        {"915 MHz F = 0", {3, 30}, 0, "900"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centreFrequencyText(c.constants, c.f), c.shown) << c.band;
}

TEST(ShownValues, CentreFrequenciesOfTheChipsBands)
{
    struct Case {
        const char* program;
        const FrequencyPageKind& kind;
        std::size_t band;
        unsigned f;
        const char* shown;
    };
    const FrequencyPageKind& tarnwick = Rfm12b::frequencyKind();
    const FrequencyPageKind& quessel = Rfm02::frequencyKind();
    const FrequencyPageKind& orvanne = Rfm01::kinds().frequency;
    const std::vector<Case> cases{
        {"Tarnwick", tarnwick, 1, 0x680, "434.16"},
        {"Tarnwick", tarnwick, 2, 96, "860.48"},
        {"Tarnwick", tarnwick, 3, 1568, "911.76"},
        {"Quessel", quessel, 0, 96, "310.24"},
        {"Quessel", quessel, 0, 2000, "315"},
        {"Quessel", quessel, 1, 1568, "433.92"},
        {"Quessel", quessel, 2, 2000, "870"},
        {"Quessel", quessel, 3, 1568, "911.76"},
        {"Quessel", quessel, 3, 3903, "929.2725"},
        {"Pellinor", Rfm12::kinds().frequency, 0, 0x680, "314.16"},
        {"Pellinor", Rfm12::kinds().frequency, 0, 96, "310.24"},
        {"Pellinor", Rfm12::kinds().frequency, 0, 3903, "319.7575"},
        {"Pellinor", Rfm12::kinds().frequency, 3, 96, "900.72"},
        {"Orvanne", orvanne, 0, 3903, "319.7575"},
        {"Orvanne", orvanne, 1, 0x680, "434.16"},
        {"Orvanne", orvanne, 1, 0, "430"},
        {"Orvanne", orvanne, 2, 1664, "868.32"},
        {"Orvanne", orvanne, 2, 3903, "879.515"},
        {"Orvanne", orvanne, 3, 96, "900.72"},
    };
    for (const Case& c : cases) {
        const auto& band = c.kind.bands.at(c.band);
        ASSERT_TRUE(band.has_value()) << c.program << " band " << c.band;
        EXPECT_EQ(centreFrequencyText(*band, c.f), c.shown) << c.program << " band " << c.band << " F=" << c.f;
    }
    EXPECT_FALSE(tarnwick.bands.at(0).has_value()) << "Tarnwick's band 0 is reserved";
}

TEST(ShownValues, BitRates)
{
    struct Case {
        unsigned r;
        bool cs;
        const char* shown;
    };
    const std::vector<Case> cases{
        {0, false, "344.827586206897"}, {1, false, "172.413793103448"}, {2, false, "114.942528735632"},
        {35, false, "9.57854406130268"}, {127, false, "2.69396551724138"}, {255, false, "1.34698275862069"},
        {17, true, "2.39463601532567"}, {71, true, ".598659003831418"}, {127, true, ".336745689655172"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitRateText(c.r, prescalerDivisor(c.cs)), c.shown) << "R=" << c.r << " cs=" << c.cs;
}

// The bit rate's base is the data sheet's 10000 kbps / 29, which the shown
// rates have always used as the double 344.82758620689657.
TEST(ShownValues, BitRateBaseIsTenThousandKbpsOver29)
{
    EXPECT_EQ(kBitRateBase, 344.82758620689657);
    EXPECT_EQ(bitRate(0, prescalerDivisor(false)), 344.82758620689657);
    EXPECT_EQ(bitRate(0, prescalerDivisor(true)), 344.82758620689657 / 8);
}

TEST(ShownValues, ThresholdVoltages)
{
    struct Case {
        const char* program;
        ThresholdScale scale;
        unsigned v;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"2.2 V detectors", kThresholdFrom2V2, 0, "2.2"},
        {"2.2 V detectors", kThresholdFrom2V2, 1, "2.3"},
        {"2.2 V detectors", kThresholdFrom2V2, 11, "3.3"},
        {"2.2 V detectors", kThresholdFrom2V2, 31, "5.3"},
        {"Tarnwick", Rfm12b::kThresholdScale, 0, "2.25"},
        {"Tarnwick", Rfm12b::kThresholdScale, 1, "2.35"},
        {"Tarnwick C043", Rfm12b::kThresholdScale, 3, "2.55"},
        {"Tarnwick v3...v0 at most", Rfm12b::kThresholdScale, 15, "3.75"},
        {"Tarnwick with bit 4", Rfm12b::kThresholdScale, 31, "5.35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thresholdVoltageText(c.scale, c.v), c.shown) << c.program << " v=" << c.v;
}

TEST(ShownValues, WakeUpPeriods)
{
    struct Case {
        const char* program;
        WakeUpScale scale;
        unsigned r;
        unsigned m;
        const char* shown;
    };
    // M x 2^R ms exactly, and the RFM12B's 1.03 x M x 2^R + 0.5 ms.
    const WakeUpScale whole{};
    const WakeUpScale tarnwick = Rfm12b::kWakeUpScale;
    const std::vector<Case> cases{
        {"M x 2^R", whole, 0, 0, "0 ms"},
        {"M x 2^R", whole, 1, 0x96, "300 ms"},
        {"M x 2^R", whole, 10, 100, "102400 ms"},
        {"M x 2^R", whole, 31, 0x96, "322122547200 ms"},
        {"M x 2^R", whole, 31, 255, "547608330240 ms"},
        {"M x 2^R", whole, 0, 255, "255 ms"},
        {"Tarnwick", tarnwick, 0, 0, ".5 ms"},
        {"Tarnwick E196", tarnwick, 1, 0x96, "309.5 ms"},
        {"Tarnwick", tarnwick, 0, 1, "1.53 ms"},
        {"Tarnwick", tarnwick, 10, 100, "105472.5 ms"},
        {"Tarnwick", tarnwick, 29, 255, "141009145037.3 ms"},
        {"Tarnwick", tarnwick, 31, 255, "564036580147.7 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wakeUpPeriodText(c.scale, c.r, c.m), c.shown) << c.program << " R=" << c.r << " M=" << c.m;
}

TEST(ShownValues, DutyCyclesKeepSixCharactersUnrounded)
{
    struct Case {
        unsigned d;
        unsigned m;
        const char* shown;
    };
    const std::vector<Case> cases{
        {7, 150, "10%"},     {0, 3, "33.333%"},   {1, 255, "1.1764%"}, {0, 255, ".39215%"},
        {127, 1, "25500%"},  {0, 1, "100%"},      {2, 150, "3.3333%"}, {0, 0, "N/A"}, {127, 0, "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dutyCycleText(c.d, c.m), c.shown) << "D=" << c.d << " M=" << c.m;
}

TEST(ShownValues, AfcDeviationOfEveryResolutionAndRangeLimit)
{
    struct Case {
        double fres;
        unsigned rangeLimit;
        const char* unit;
        const char* shown;
    };
    const std::vector<Case> cases{
        {2.5, 1, " kHz", "+37.5 kHz to -40 kHz"},   {2.5, 2, " kHz", "+17.5 kHz to -20 kHz"},
        {2.5, 3, " kHz", "+7.5 kHz to -10 kHz"},    {5.0, 1, " kHz", "+75 kHz to -80 kHz"},
        {5.0, 2, " kHz", "+35 kHz to -40 kHz"},     {5.0, 3, " kHz", "+15 kHz to -20 kHz"},
        {7.5, 1, " kHz", "+112.5 kHz to -120 kHz"}, {7.5, 2, " kHz", "+52.5 kHz to -60 kHz"},
        {7.5, 3, " kHz", "+22.5 kHz to -30 kHz"},   {7.5, 0, " kHz", "N/A"},
        {2.5, 1, "kHz", "+37.5kHz to -40kHz"},      {5.0, 0, "kHz", "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afcDeviationText(c.fres, c.rangeLimit, c.unit), c.shown) << "fres=" << c.fres << " rl=" << c.rangeLimit;
}

// The AFC page of Pellinor as the window shows it: the resolution of every
// band, and the deviation of every band and range limit, without blanks
// before "kHz" and with a value in the 315 MHz band too.
TEST(ShownValues, PellinorsAfcDeviationTable)
{
    const char* const expected[4][4] = {
        {"N/A", "+37.5kHz to -40kHz", "+17.5kHz to -20kHz", "+7.5kHz to -10kHz"},
        {"N/A", "+37.5kHz to -40kHz", "+17.5kHz to -20kHz", "+7.5kHz to -10kHz"},
        {"N/A", "+75kHz to -80kHz", "+35kHz to -40kHz", "+15kHz to -20kHz"},
        {"N/A", "+112.5kHz to -120kHz", "+52.5kHz to -60kHz", "+22.5kHz to -30kHz"},
    };
    const char* const resolutions[4] = {"2.5", "2.5", "5.0", "7.5"};
    ScriptedPrompter prompter;
    NoClipboard clipboard;
    Editor editor(rfm12Profile(), prompter, clipboard);
    editor.startUp();
    for (unsigned band = 0; band < 4; ++band) {
        for (unsigned rl = 0; rl < 4; ++rl) {
            editor.setWord(Rfm12::Commands::pageOf(Rfm12::Commands::configuration), 0x8000 | band << 4);
            editor.setWord(Rfm12::Commands::pageOf(Rfm12::Commands::afc), 0xC4C7 | rl << 4);
            editor.refreshAll();
            EXPECT_EQ(editor.controls().text("lblAFCfres"), resolutions[band]) << "band " << band;
            EXPECT_EQ(editor.controls().text("lblAFCDeviation"), expected[band][rl]) << "band " << band << " rl " << rl;
        }
    }
    EXPECT_TRUE(prompter.notices.empty());
}

// ---------------------------------------------------------------------------
// Entries: rounding and the bound that a clamp names

struct EntryCase {
    const char* name;
    std::string text;
    Bound bound;
    std::int64_t value;
};

void expectEntries(const std::vector<EntryCase>& cases, const std::function<Arithmetic::Rounded(const std::string&)>& entry)
{
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        const Arithmetic::Rounded got = entry(c.text);
        EXPECT_EQ(got.bound, c.bound);
        EXPECT_EQ(got.value, c.value);
    }
}

TEST(Entries, CentreFrequencies)
{
    expectEntries(
        {
            {"433.92 in 433 MHz", "433.92", Bound::Inside, 1568},
            {"below the band", "430", Bound::Below, 96},
            {"above the band", "440", Bound::Above, 3903},
            {"huge", "99999999", Bound::Above, 3903},
            {"empty reads as 0", "", Bound::Below, 96},
            {"a lone point reads as 0", ".", Bound::Below, 96},
            {"the number stops at a second point", "433.92.5", Bound::Inside, 1568},
        },
        [](const std::string& text) { return frequencyEntry({1, 43}, text); });
    expectEntries({{"868.35 in 868 MHz", "868.35", Bound::Inside, 1670}},
        [](const std::string& text) { return frequencyEntry({2, 43}, text); });
    expectEntries({{"915 in 915 MHz", "915", Bound::Inside, 2000}},
        [](const std::string& text) { return frequencyEntry({3, 30}, text); });
    expectEntries({{"310 in 315 MHz", "310", Bound::Below, 96}, {"320 in 315 MHz", "320", Bound::Above, 3903}},
        [](const std::string& text) { return frequencyEntry({1, 31}, text); });

    // Quessel's own bands.
    const auto quessel = [](std::size_t band) {
        return [band](const std::string& text) { return frequencyEntry(*Rfm02::frequencyKind().bands.at(band), text); };
    };
    expectEntries({{"310 in 315 MHz", "310", Bound::Below, 96}, {"320 in 315 MHz", "320", Bound::Above, 3903},
                      {"315.5 in 315 MHz", "315.5", Bound::Inside, 2200}},
        quessel(0));
    expectEntries({{"433.92 in 433 MHz", "433.92", Bound::Inside, 1568}}, quessel(1));
    expectEntries({{"868.3 in 868 MHz", "868.3", Bound::Inside, 1660}}, quessel(2));
    expectEntries({{"929.2725 in 915 MHz", "929.2725", Bound::Inside, 3903}}, quessel(3));
}

TEST(Entries, BitRates)
{
    expectEntries(
        {
            {"115.2", "115.2", Bound::Inside, 2},
            {"9.6", "9.6", Bound::Inside, 35},
            {"400 rounds -0.138 to 0", "400", Bound::Inside, 0},
            {"700 is faster than R = 0", "700", Bound::Below, 0},
            {"2.4 is slower than R = 127", "2.4", Bound::Above, 127},
            {"a tiny rate is far beyond any integer", ".0000001", Bound::Above, 127},
        },
        [](const std::string& text) { return bitRateEntry(text, prescalerDivisor(false), 127); });
    expectEntries(
        {
            {"2.4 with cs", "2.4", Bound::Inside, 17},
            {"0.6 with cs", "0.6", Bound::Inside, 71},
        },
        [](const std::string& text) { return bitRateEntry(text, prescalerDivisor(true), 127); });
    expectEntries(
        {
            {"1.2 in 8 bits", "1.2", Bound::Above, 255},
            {"19.2 in 8 bits", "19.2", Bound::Inside, 17},
            {"57.6 in 8 bits", "57.6", Bound::Inside, 5},
        },
        [](const std::string& text) { return bitRateEntry(text, prescalerDivisor(false), 255); });

    // Quessel's own rate parameter.
    const DataratePageKind& quessel = Rfm02::datarateKind();
    expectEntries(
        {
            {"115.2", "115.2", Bound::Inside, 2},
            {"9.6", "9.6", Bound::Inside, 35},
            {"19.2", "19.2", Bound::Inside, 17},
            {"38.4", "38.4", Bound::Inside, 8},
            {"700 is faster than R = 0", "700", Bound::Below, 0},
            {"1.2 is slower than R = 255", "1.2", Bound::Above, 255},
            {"a tiny rate is far beyond any integer", ".0000001", Bound::Above, 255},
        },
        [&quessel](const std::string& text) {
            return bitRateEntry(text, prescalerDivisor(quessel.prescaler.has_value()), quessel.range.high);
        });
}

TEST(Entries, ThresholdVoltages)
{
    expectEntries(
        {
            {"3.3", "3.3", Bound::Inside, 11},
            {"2.25 falls just below the half step", "2.25", Bound::Inside, 0},
            {"2.45 is a tie and goes to even", "2.45", Bound::Inside, 2},
            {"2.16", "2.16", Bound::Inside, 0},
            {"2.15 falls just below -0.5", "2.15", Bound::Below, 0},
            {"5.35", "5.35", Bound::Inside, 31},
            {"5.4", "5.4", Bound::Above, 31},
            {"empty", "", Bound::Below, 0},
            {"eight nines", "99999999", Bound::Above, 31},
        },
        [](const std::string& text) { return voltageEntry(text); });

    // The same cases against each 2.2 V chip's own threshold range.
    for (const ThresholdDetector& detector : kThresholdDetectors) {
        if (detector.scale.lowest != kThresholdFrom2V2.lowest)
            continue;
        SCOPED_TRACE(detector.program);
        expectEntries(
            {
                {"3.3", "3.3", Bound::Inside, 11},
                {"2.25 falls just below the half step", "2.25", Bound::Inside, 0},
                {"2.15 falls just below -0.5", "2.15", Bound::Below, 0},
                {"2.1", "2.1", Bound::Below, 0},
                {"5.4", "5.4", Bound::Above, 31},
            },
            [&detector](const std::string& text) { return voltageEntry(text, detector.range, detector.scale); });
    }

    // Tarnwick's steps start at 2.25 V, with the same rounding.
    expectEntries(
        {
            {"2.55 is C043", "2.55", Bound::Inside, 3},
            {"2.25", "2.25", Bound::Inside, 0},
            {"2.2 falls just above -0.5", "2.2", Bound::Inside, 0},
            {"2.3 falls just below the half step", "2.3", Bound::Inside, 0},
            {"2.35", "2.35", Bound::Inside, 1},
            {"3.3 falls just below the half step", "3.3", Bound::Inside, 10},
            {"3.75 is the top of v3...v0", "3.75", Bound::Inside, 15},
            {"2.15", "2.15", Bound::Below, 0},
            {"5.35", "5.35", Bound::Inside, 31},
            {"5.4 goes beyond the half step", "5.4", Bound::Above, 31},
            {"empty", "", Bound::Below, 0},
        },
        [](const std::string& text) { return voltageEntry(text, Rfm12b::kThresholdRange, Rfm12b::kThresholdScale); });
}

// ---------------------------------------------------------------------------
// Range messages

TEST(RangeMessages, NameTheFieldTheDirectionAndTheBound)
{
    struct Case {
        RegisterRange range;
        bool lower;
        const char* line1;
        const char* line2;
    };
    const std::vector<Case> cases{
        {kFrequencyParameterRange, true, "Calculated value for f0...f11 was lower than 96dec.", "Reset to 96."},
        {kFrequencyParameterRange, false, "Calculated value for f0...f11 was bigger than 3903dec.", "Reset to 3903."},
        {{"r6...r0", 0, 127}, true, "Calculated value for r6...r0 was lower than 0dec.", "Reset to 0."},
        {{"r6...r0", 0, 127}, false, "Calculated value for r6...r0 was bigger than 127dec.", "Reset to 127."},
        {{"r7...r0", 0, 255}, false, "Calculated value for r7...r0 was bigger than 255dec.", "Reset to 255."},
        {{"v4...v0", 0, 31}, false, "Calculated value for v4...v0 was bigger than 31dec.", "Reset to 31."},
        {{"t4...t0", 0, 31}, true, "Calculated value for t4...t0 was lower than 0dec.", "Reset to 0."},
        // The ranges as the chips declare them.
        {Rfm12b::kThresholdRange, true, "Calculated value for v4...v0 was lower than 0dec.", "Reset to 0."},
        {Rfm12b::datarateKind().range, false, "Calculated value for r6...r0 was bigger than 127dec.", "Reset to 127."},
        {Rfm02::datarateKind().range, true, "Calculated value for r7...r0 was lower than 0dec.", "Reset to 0."},
        {Rfm02::datarateKind().range, false, "Calculated value for r7...r0 was bigger than 255dec.", "Reset to 255."},
        {Rfm02::kThresholdRange, true, "Calculated value for t4...t0 was lower than 0dec.", "Reset to 0."},
        {Rfm02::kThresholdRange, false, "Calculated value for t4...t0 was bigger than 31dec.", "Reset to 31."},
        {Rfm01::kinds().datarate.range, true, "Calculated value for r6...r0 was lower than 0dec.", "Reset to 0."},
        {Rfm01::kinds().datarate.range, false, "Calculated value for r6...r0 was bigger than 127dec.", "Reset to 127."},
        {Rfm01::kThresholdRange, true, "Calculated value for v4...v0 was lower than 0dec.", "Reset to 0."},
        {Rfm01::kThresholdRange, false, "Calculated value for v4...v0 was bigger than 31dec.", "Reset to 31."},
    };
    for (const Case& c : cases) {
        const RangeMessageText text = c.lower ? lowerThanMessage(c.range) : biggerThanMessage(c.range);
        EXPECT_EQ(text.line1, c.line1);
        EXPECT_EQ(text.line2, c.line2);
    }
}

} // namespace

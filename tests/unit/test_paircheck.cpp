// The pair check between a sender's setup and a receiver's, for every pair
// of programs that can carry data, against numbers worked out by hand from
// the data sheets' formulas:
//   centre frequency  f = 10 x 2 x (43 + F / 4000) MHz in the 868 MHz band
//   bit rate          10000 / 29 / (R + 1) / (1 + 7 x cs) kbps
//   deviation         (m + 1) x 15 kHz on the RFM12(B), (m + 1) x 30 kHz on the RFM02
//   frequency error   2 x 10 ppm x 868 MHz = 17.36 kHz
//   AFC range         +63/-64, +15/-16, +7/-8, +3/-4 fres; fres 5 kHz at 868 MHz
//   clock recovery    |dBR| / BR < 1 / (29 x Nbit) slow, 3 / (29 x Nbit) fast

#include "editor.h"
#include "fakes.h"
#include "paircheck.h"
#include "programs.h"
#include "terminal.h"
#include "toolruns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A folder of its own: the test cases run as processes side by side.
fs::path uniqueFolder(const std::string& stem)
{
    static std::mt19937_64 random{std::random_device{}()};
    return fs::temp_directory_path() / (stem + "-" + std::to_string(random()));
}

// A settings file of `program` that holds `words`, as the program saves it.
void writeSettings(const fs::path& path, const std::string& program, const std::map<std::string, std::string>& words)
{
    std::ofstream file(path, std::ios::binary);
    file << program << " - Config\r\n";
    for (const auto& [key, word] : words)
        file << "~" << key << ":" << word << "\r\n";
}

// A program started from a settings file that holds `words`.
class Side {
public:
    Side(const std::string& program, const std::map<std::string, std::string>& words)
    {
        folder_ = uniqueFolder("paircheck-" + program);
        fs::create_directories(folder_);
        writeSettings(folder_ / "~global.cfg", program, words);
        editor_ = std::make_unique<Editor>(programs().at(program)(), prompter_, clipboard_, folder_.string());
        editor_->startUp();
    }
    ~Side() { fs::remove_all(folder_); }
    const Editor& editor() const { return *editor_; }

private:
    fs::path folder_;
    ScriptedPrompter prompter_;
    NoClipboard clipboard_;
    std::unique_ptr<Editor> editor_;
};

// One setup in the 868 MHz band at 868 MHz (F = 1600) and 9.579 kbps
// (R = 35), each program in its own words: 30 kHz deviation where it sends,
// 134 kHz bandwidth (i = 5) where it receives.
std::map<std::string, std::string> matching(const std::string& program)
{
    if (program == "Quessel") // b = 2, x = 8, m = 0
        return {{"Configuration", "9080"}, {"Frequency", "A640"}, {"Datarate", "C823"}};
    if (program == "Orvanne") // b = 2, x = 8, i = 5
        return {{"Configuration", "908A"}, {"Frequency", "A640"}, {"Datarate", "C823"}};
    // b = 2, x = 8; m = 1; i = 5; pattern D4
    return {{"Configuration", "80E8"}, {"Frequency", "A640"}, {"Datarate", "C623"}, {"TXControl", "9810"},
        {"RXControl", "90A0"}, {"SyncPattern", "CED4"}};
}

std::map<std::string, std::string> with(std::map<std::string, std::string> words, const std::string& key,
    const std::string& word)
{
    words[key] = word;
    return words;
}

const PairCheck::Row& row(const std::vector<PairCheck::Row>& rows, const std::string& check)
{
    for (const PairCheck::Row& r : rows)
        if (r.check == check)
            return r;
    throw std::runtime_error("no row " + check);
}

using PairCheck::Level;

const std::pair<const char*, const char*> kLinks[] = {
    {"Quessel", "Orvanne"}, {"Quessel", "Tarnwick"}, {"Quessel", "Pellinor"}, {"Tarnwick", "Pellinor"},
    {"Pellinor", "Tarnwick"}, {"Tarnwick", "Orvanne"}, {"Pellinor", "Orvanne"}, {"Tarnwick", "Tarnwick"},
};

// Which way data can go: the RFM02 only sends, the RFM01 only receives.
TEST(PairCheck, DirectionsFollowWhatEachModuleCanDo)
{
    const std::map<std::string, std::pair<bool, bool>> expected{
        {"Tarnwick", {true, true}}, {"Pellinor", {true, true}}, {"Quessel", {true, false}}, {"Orvanne", {false, true}}};
    for (const auto& [program, can] : expected) {
        const Side side(program, {});
        EXPECT_EQ(PairCheck::sends(side.editor()), can.first) << program;
        EXPECT_EQ(PairCheck::receives(side.editor()), can.second) << program;
    }
}

// The matching setups keep the power-on AFC word (C4F7, C6F7 on the RFM01):
// automatic, +3/-4 fres, that is +15/-20 kHz at 868 MHz. 17.36 kHz of
// crystal error less the 15 kHz that the AFC removes leaves 2.36 kHz; the
// deviation leaves 30 - max(9.579, 15) = 15 kHz for it.
TEST(PairCheck, AMatchingPairPassesEveryRow)
{
    for (const auto& [sender, receiver] : kLinks) {
        const Side tx(sender, matching(sender));
        const Side rx(receiver, matching(receiver));
        const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
        for (const PairCheck::Row& r : rows)
            EXPECT_EQ(r.level, Level::Ok) << sender << " -> " << receiver << ": " << r.check << ": " << r.formula;
        const PairCheck::Row& frequency = row(rows, "Band and centre frequency");
        EXPECT_EQ(frequency.sender, "868 MHz");
        EXPECT_EQ(frequency.source, "data sheet");
        EXPECT_EQ(frequency.formula, "|868 - 868| = 0 kHz; AFC range +15/-20 kHz: margin 15 - 0 = 15 kHz");
        EXPECT_EQ(row(rows, "Offset against deviation").formula,
            "0 + 17.36 (crystals) - 15 (AFC) = 2.36 kHz; allowance 30 - max(9.579, 15) = 15 kHz; "
            "margin 15 - 2.36 = 12.64 kHz");
        EXPECT_EQ(row(rows, "Offset against deviation").source, "heuristic");
        // 30 + 9.5785 / 2 + 0 + 17.36 = 52.1493, 134 - 52.1493 = 81.8507
        EXPECT_EQ(row(rows, "Receiver bandwidth").formula,
            "30 + 9.579 / 2 + 0 + 17.36 (crystals) = 52.149 kHz; margin 134 - 52.149 = 81.851 kHz; "
            "RF channel 2 x 134 = 268 kHz");
        EXPECT_EQ(row(rows, "Bit rate").formula, "|9.579 - 9.579| / 9.579 = 0 %; limit 1 / (29 x 8) = 0.431 % (slow mode)");
        EXPECT_EQ(row(rows, "Deviation against bit rate").formula,
            "30 - 9.579 = 20.421 kHz; index 2 x 30 / 9.579 = 6.264 (information)");
        // The RFM02 sends what its firmware sends: no sync row.
        EXPECT_EQ(rows.size(), std::string(sender) == "Quessel" ? 5u : 6u) << sender << " -> " << receiver;
    }
}

// One thing off at a time, sent from each transceiver and from the RFM02.
TEST(PairCheck, EachMismatchShowsInItsRow)
{
    struct Case {
        const char* what;
        const char* key;
        const char* tarnwickWord; // the sender's word, for the RFM12(B)
        const char* quesselWord;  // the same for the RFM02 ("" where it has none)
        const char* check;
        Level level;
        const char* formula; // "" where the formula is not checked
    };
    const Case cases[] = {
        // F = 1601: 868.005 MHz, one 5 kHz step, within the AFC's +15 kHz.
        {"one frequency step off", "Frequency", "A641", "A641", "Band and centre frequency", Level::Ok,
            "|868.005 - 868| = 5 kHz; AFC range +15/-20 kHz: margin 15 - 5 = 10 kHz"},
        // F = 1606: 30 kHz off, beyond it.
        {"six frequency steps off", "Frequency", "A646", "A646", "Band and centre frequency", Level::Warning,
            "|868.03 - 868| = 30 kHz; AFC range +15/-20 kHz: margin 15 - 30 = -15 kHz"},
        // 30 + 17.36 - 15 = 32.36 kHz left against 15 kHz of room.
        {"six frequency steps off", "Frequency", "A646", "A646", "Offset against deviation", Level::Warning,
            "30 + 17.36 (crystals) - 15 (AFC) = 32.36 kHz; allowance 30 - max(9.579, 15) = 15 kHz; "
            "margin 15 - 32.36 = -17.36 kHz"},
        // R = 34: 10000 / 29 / 35 = 9.852 kbps, 2.857 % above 9.579.
        {"bit rates 3 % apart", "Datarate", "C622", "C822", "Bit rate", Level::Warning,
            "|9.852 - 9.579| / 9.579 = 2.857 %; limit 1 / (29 x 8) = 0.431 % (slow mode)"},
        // m = 7 on the RFM12(B), m = 3 on the RFM02: 120 kHz. 120 + 4.79 fits
        // 134 kHz, the crystals' 17.36 kHz do not.
        {"deviation near the bandwidth", "", "9870", "9083", "Receiver bandwidth", Level::Tight,
            "120 + 9.579 / 2 + 0 + 17.36 (crystals) = 142.149 kHz; margin 134 - 142.149 = -8.149 kHz, "
            "9.211 kHz without the crystals; RF channel 2 x 134 = 268 kHz"},
        // m = 9 on the RFM12(B), m = 4 on the RFM02: 150 kHz, beyond 134 kHz alone.
        {"deviation beyond the bandwidth", "", "9890", "9084", "Receiver bandwidth", Level::Warning,
            "150 + 9.579 / 2 + 0 + 17.36 (crystals) = 172.149 kHz; margin 134 - 172.149 = -38.149 kHz; "
            "RF channel 2 x 134 = 268 kHz"},
        // R = 1: 172.414 kbps against 30 kHz of deviation.
        {"bit rate above the deviation", "Datarate", "C601", "C801", "Deviation against bit rate", Level::Warning,
            "30 - 172.414 = -142.414 kHz; index 2 x 30 / 172.414 = 0.348 (information)"},
        // Pattern AA against the receivers' D4.
        {"another sync byte", "SyncPattern", "CEAA", "", "Sync pattern", Level::Warning,
            "receiver waits for 2D D4; sender sends 2D AA (assumed: its own sync pattern): not found"},
    };
    for (const Case& c : cases) {
        for (const auto& [sender, receiver] : kLinks) {
            const bool quessel = std::string(sender) == "Quessel";
            if (quessel && *c.quesselWord == '\0')
                continue;
            // Only the RFM12B has a Synchron Pattern command: the RFM12 keeps 2D D4.
            if (std::string(c.key) == "SyncPattern" && std::string(sender) != "Tarnwick")
                continue;
            // The deviation lives in TX Configuration on the RFM12(B), in Configuration on the RFM02.
            const std::string key = *c.key ? c.key : quessel ? "Configuration" : "TXControl";
            const Side tx(sender, with(matching(sender), key, quessel ? c.quesselWord : c.tarnwickWord));
            const Side rx(receiver, matching(receiver));
            const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
            const PairCheck::Row& r = row(rows, c.check);
            EXPECT_EQ(r.level, c.level) << c.what << ", " << sender << " -> " << receiver << ": " << r.formula;
            if (*c.formula) {
                EXPECT_EQ(r.formula, c.formula) << c.what << ", " << sender << " -> " << receiver;
            }
        }
    }
}

// The most used RFM12B setup of sensor nodes: 868 MHz band, 868 MHz,
// 49.261 kbps (R = 6), ±90 kHz at full power, 134 kHz, AFC automatic while
// VDI is high and unrestricted (+63/-64 x 5 kHz), auto lock clock recovery,
// two-byte sync 2D D4.
std::map<std::string, std::string> sensorNode()
{
    return {{"Configuration", "80E7"}, {"Frequency", "A640"}, {"Datarate", "C606"}, {"TXControl", "9850"},
        {"RXControl", "94A2"}, {"AFC", "C483"}, {"Datafilter", "C2AC"}, {"FIFORes", "CA83"}, {"SyncPattern", "CED4"}};
}

std::map<std::string, std::string> with(std::map<std::string, std::string> words,
    const std::map<std::string, std::string>& changes)
{
    for (const auto& [key, word] : changes)
        words[key] = word;
    return words;
}

// Links between two RFM12B worked out by hand; every row not named comes out OK.
TEST(PairCheck, RealLinksWorkedByHand)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> sender;   // changes to the sensor node
        std::map<std::string, std::string> receiver; // the same
        std::map<std::string, Level> levels;         // the rows that are not OK
        std::map<std::string, std::string> formulas;
    };
    // ±15 kHz (m = 0), 4.789 kbps (R = 71), AFC off, 868.03 MHz (F = 1606) against 868 MHz.
    const std::map<std::string, std::string> narrow{{"TXControl", "9800"}, {"Datarate", "C647"}, {"AFC", "C400"}};
    const Case cases[] = {
        // 90 + 24.6305 + 17.36 = 131.9905 kHz fits 134 kHz.
        {"the sensor node's own setup", {}, {}, {},
            {{"Receiver bandwidth", "90 + 49.261 / 2 + 0 + 17.36 (crystals) = 131.991 kHz; margin 134 - 131.991 = "
                                    "2.009 kHz; RF channel 2 x 134 = 268 kHz"},
                {"Offset against deviation", "0 + 17.36 (crystals) - 17.36 (AFC) = 0 kHz; allowance 90 - max(49.261, 15) "
                                             "= 40.739 kHz; margin 40.739 - 0 = 40.739 kHz"},
                {"Band and centre frequency", "|868 - 868| = 0 kHz; AFC range +315/-320 kHz: margin 315 - 0 = 315 kHz"},
                {"Bit rate", "|49.261 - 49.261| / 49.261 = 0 %; limit 1 / (29 x 8) = 0.431 % (slow mode)"}}},
        // 90 + 24.6305 = 114.63 kHz before any offset: beyond 67 kHz.
        {"into a receiver of 67 kHz", {}, {{"RXControl", "94C2"}}, {{"Receiver bandwidth", Level::Warning}},
            {{"Receiver bandwidth", "90 + 49.261 / 2 + 0 + 17.36 (crystals) = 131.991 kHz; margin 67 - 131.991 = "
                                    "-64.991 kHz; RF channel 2 x 67 = 134 kHz"}}},
        // The deviation leaves 15 - max(4.789, 15) = 0 kHz for 30 kHz apart and 17.36 kHz of crystals.
        {"narrow deviation 30 kHz apart without AFC", with(narrow, {{"Frequency", "A646"}}), narrow,
            {{"Band and centre frequency", Level::Warning}, {"Offset against deviation", Level::Warning}},
            {{"Band and centre frequency", "|868.03 - 868| = 30 kHz; AFC off: allowance 15 - max(4.789, 15) = 0 kHz; "
                                           "margin 0 - 30 = -30 kHz"},
                {"Offset against deviation", "30 + 17.36 (crystals) - 0 (AFC) = 47.36 kHz; allowance 15 - max(4.789, "
                                             "15) = 0 kHz; margin 0 - 47.36 = -47.36 kHz"}}},
        // Group 212 (D4) sent, group 210 (D2) awaited.
        {"another group", {}, {{"SyncPattern", "CED2"}}, {{"Sync pattern", Level::Warning}},
            {{"Sync pattern", "receiver waits for 2D D2; sender sends 2D D4 (assumed: its own sync pattern): not found"}}},
        // A one-byte-sync listener (sp = 1) waits for the pattern byte 2D alone.
        {"a one-byte-sync listener", {}, {{"FIFORes", "CA8B"}, {"SyncPattern", "CE2D"}}, {},
            {{"Sync pattern", "receiver waits for 2D; sender sends 2D D4 (assumed: its own sync pattern): found"}}},
        {"a one-byte-sync sender", {{"FIFORes", "CA8B"}, {"SyncPattern", "CE2D"}}, {}, {{"Sync pattern", Level::Warning}},
            {{"Sync pattern", "receiver waits for 2D D4; sender sends 2D (assumed: its own sync pattern): not found"}}},
        // A FIFO that fills always (al) waits for no sync pattern.
        {"a listener without sync", {{"SyncPattern", "CEAA"}}, {{"FIFORes", "CA87"}}, {},
            {{"Sync pattern", "the receiver fills its FIFO without a sync pattern"}}},
    };
    for (const Case& c : cases) {
        const Side tx("Tarnwick", with(sensorNode(), c.sender));
        const Side rx("Tarnwick", with(sensorNode(), c.receiver));
        const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
        ASSERT_EQ(rows.size(), 6u) << c.what;
        for (const PairCheck::Row& r : rows) {
            const auto level = c.levels.find(r.check);
            EXPECT_EQ(r.level, level == c.levels.end() ? Level::Ok : level->second) << c.what << ": " << r.check << ": "
                                                                                    << r.formula;
        }
        for (const auto& [check, formula] : c.formulas)
            EXPECT_EQ(row(rows, check).formula, formula) << c.what;
    }
}

// The range of the AFC by its range limit and the band's resolution: the
// pages give 2.5 kHz in the 315 and 433 MHz bands, 5 kHz at 868, 7.5 at 915.
TEST(PairCheck, AfcRangeFollowsRangeLimitAndBand)
{
    struct Case {
        const char* program;
        const char* configuration; // the band
        const char* afc;
        const char* shown;
    };
    const Case cases[] = {
        {"Tarnwick", "80D7", "C483", "AFC +157.5/-160 kHz"}, // 433 MHz band, rl = 0: +63/-64 x 2.5
        {"Tarnwick", "80E7", "C493", "AFC +75/-80 kHz"},     // 868 MHz band, rl = 1: +15/-16 x 5
        {"Tarnwick", "80F7", "C4A3", "AFC +52.5/-60 kHz"},   // 915 MHz band, rl = 2: +7/-8 x 7.5
        {"Tarnwick", "80E7", "C4B3", "AFC +15/-20 kHz"},     // 868 MHz band, rl = 3: +3/-4 x 5
        {"Pellinor", "80C7", "C483", "AFC +157.5/-160 kHz"}, // 315 MHz band: 2.5 kHz as at 433
        {"Orvanne", "9B8A", "C6B3", "AFC +22.5/-30 kHz"},    // 915 MHz band, rl = 3: +3/-4 x 7.5
        {"Tarnwick", "80E7", "C403", "AFC off"},             // no automatic mode
        {"Tarnwick", "80E7", "C481", "AFC off"},             // no offset register
        {"Tarnwick", "80E7", "C482", "AFC off"},             // no offset computed
    };
    for (const Case& c : cases) {
        const Side side(c.program, {{"Configuration", c.configuration}, {"AFC", c.afc}});
        const std::string summary = PairCheck::summary(side.editor());
        EXPECT_NE(summary.find(", " + std::string(c.shown) + ","), std::string::npos)
            << c.program << " " << c.configuration << " " << c.afc << ": " << summary;
    }
}

// The bit rate tolerance: slow or fast clock recovery from the receiver's
// Data Filter word (auto lock ends slow), over runs of --run-length bits.
// R = 99 against R = 100 is 1 % apart.
TEST(PairCheck, BitRateToleranceFollowsClockRecoveryAndRunLength)
{
    struct Case {
        const char* datafilter;
        int runLength;
        Level level;
        const char* limit;
    };
    const Case cases[] = {
        {"C22C", 8, Level::Warning, "limit 1 / (29 x 8) = 0.431 % (slow mode)"},
        {"C26C", 8, Level::Ok, "limit 3 / (29 x 8) = 1.293 % (fast mode)"},
        {"C2EC", 8, Level::Warning, "limit 1 / (29 x 8) = 0.431 % (slow mode)"}, // auto lock, ml as well
        {"C22C", 3, Level::Ok, "limit 1 / (29 x 3) = 1.149 % (slow mode)"},
        {"C26C", 4, Level::Ok, "limit 3 / (29 x 4) = 2.586 % (fast mode)"},
        {"C26C", 26, Level::Warning, "limit 3 / (29 x 26) = 0.398 % (fast mode)"},
    };
    const Side tx("Tarnwick", with(matching("Tarnwick"), "Datarate", "C663"));
    for (const Case& c : cases) {
        const Side rx("Tarnwick", with(with(matching("Tarnwick"), "Datarate", "C664"), "Datafilter", c.datafilter));
        PairCheck::Options options;
        options.runLength = c.runLength;
        const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), options);
        const PairCheck::Row& rate = row(rows, "Bit rate");
        EXPECT_EQ(rate.level, c.level) << c.datafilter << " " << c.runLength << ": " << rate.formula;
        EXPECT_EQ(rate.formula, "|3.448 - 3.414| / 3.414 = 1 %; " + std::string(c.limit)) << c.datafilter;
    }
    EXPECT_DOUBLE_EQ(PairCheck::rateLimit(false, 5), 1.0 / 145);
    EXPECT_DOUBLE_EQ(PairCheck::rateLimit(true, 5), 3.0 / 145);
}

// --ppm moves the crystals' error: 20 ppm a side is 34.72 kHz, of which the
// AFC removes 15 kHz; with the 5 kHz apart that leaves 24.72 kHz against 15.
TEST(PairCheck, ThePpmOptionMovesTheOffset)
{
    const Side off("Tarnwick", with(matching("Tarnwick"), "Frequency", "A641"));
    const Side rx("Pellinor", matching("Pellinor"));
    PairCheck::Options drifting;
    drifting.ppm = 20;
    const auto rows = PairCheck::checkLink(off.editor(), rx.editor(), drifting);
    const PairCheck::Row& offset = row(rows, "Offset against deviation");
    EXPECT_EQ(offset.level, Level::Warning) << offset.formula;
    EXPECT_EQ(offset.formula, "5 + 34.72 (crystals) - 15 (AFC) = 24.72 kHz; allowance 30 - max(9.579, 15) = 15 kHz; "
                              "margin 15 - 24.72 = -9.72 kHz");
    EXPECT_EQ(row(PairCheck::checkLink(off.editor(), rx.editor(), {}), "Offset against deviation").level, Level::Ok);
}

TEST(PairCheck, ABandOutOfUseWarns)
{
    const Side tx("Tarnwick", {}); // the power-on words select no band
    const Side rx("Orvanne", matching("Orvanne"));
    const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
    const PairCheck::Row& frequency = row(rows, "Band and centre frequency");
    EXPECT_EQ(frequency.level, Level::Warning);
    EXPECT_EQ(frequency.sender, "none");
    // 433 MHz band against 868 MHz band.
    const Side other("Tarnwick", with(matching("Tarnwick"), "Configuration", "80D8"));
    const auto otherRows = PairCheck::checkLink(other.editor(), rx.editor(), {});
    const PairCheck::Row& bands = row(otherRows, "Band and centre frequency");
    EXPECT_EQ(bands.level, Level::Warning);
    EXPECT_EQ(bands.formula, "433 MHz band against 868 MHz band");
}

// --- The terminal's --pair --------------------------------------------------------

struct PairRun {
    int code = -1;
    std::string out;
    std::string err;
};

class PairFiles {
public:
    PairFiles()
    {
        folder_ = uniqueFolder("pair-option");
        fs::create_directories(folder_);
    }
    ~PairFiles() { fs::remove_all(folder_); }

    std::string settings(const std::string& name, const std::string& program,
        const std::map<std::string, std::string>& words) const
    {
        writeSettings(folder_ / name, program, words);
        return (folder_ / name).string();
    }
    std::string source(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }

    // `program` with `ours` as its settings file and the other arguments.
    PairRun run(const std::string& program, const std::string& ours, std::vector<std::string> arguments,
        const PairCheck::Partners* partners = &pairPartners(), const std::string& input = "") const
    {
        arguments.insert(arguments.end(), {"--settings", ours});
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        PairRun result;
        result.code = Terminal::run(programs().at(program)(), arguments, in, out, err, SettingsPlace{}, false, partners);
        result.out = out.str();
        result.err = err.str();
        if (partners == &pairPartners())
            expectToolGivesTheSame(programs().at(program)(), arguments, input, "", result.code, result.out, result.err);
        return result;
    }

private:
    fs::path folder_;
};

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Every program against every program: the directions in which one sends
// and the other receives get a table each; none at all is an error.
TEST(PairOption, EveryCombinationChecksTheDirectionsThatCarryData)
{
    const std::map<std::string, int> sendsReceives{{"Tarnwick", 3}, {"Pellinor", 3}, {"Quessel", 1}, {"Orvanne", 2}};
    const PairFiles files;
    for (const auto& [ours, ourCan] : sendsReceives) {
        for (const auto& [theirs, theirCan] : sendsReceives) {
            const int directions = ((ourCan & 1) && (theirCan & 2) ? 1 : 0) + ((theirCan & 1) && (ourCan & 2) ? 1 : 0);
            const std::string mine = files.settings(ours + "-ours.cfg", ours, matching(ours));
            const std::string other = files.settings(theirs + "-theirs.cfg", theirs, matching(theirs));
            const PairRun matched = files.run(ours, mine, {"--pair", theirs + ":" + other});
            const std::string what = ours + " --pair " + theirs;
            if (directions == 0) {
                EXPECT_EQ(matched.code, Terminal::kBadArguments) << what;
                EXPECT_EQ(matched.out, "") << what;
                EXPECT_NE(matched.err.find("no direction can carry data"), std::string::npos) << what << matched.err;
                continue;
            }
            EXPECT_EQ(matched.code, Terminal::kSuccess) << what << "\n" << matched.out << matched.err;
            EXPECT_EQ(count(matched.out, "  ->  "), static_cast<std::size_t>(directions)) << what;
            EXPECT_EQ(count(matched.out, "WARNING"), 0u) << what;
            EXPECT_EQ(count(matched.out, "\nOK       Band and centre frequency"), static_cast<std::size_t>(directions))
                << what << "\n" << matched.out;
            EXPECT_EQ(count(matched.out, "\nSender:   868 MHz, 9.579 kbps, "), static_cast<std::size_t>(directions))
                << what << "\n" << matched.out;

            // Six frequency steps (30 kHz) off on their side: each direction warns.
            const std::string off = files.settings(theirs + "-off.cfg", theirs, with(matching(theirs), "Frequency", "A646"));
            const PairRun mismatched = files.run(ours, mine, {"--pair=" + theirs + ":" + off});
            EXPECT_EQ(mismatched.code, Terminal::kBadWord) << what;
            EXPECT_EQ(count(mismatched.out, "\nWARNING  Band and centre frequency"), static_cast<std::size_t>(directions))
                << what << "\n" << mismatched.out;
            // Above the receiver the AFC reaches 3 x 5 kHz, below it 4 x 5 kHz.
            const std::size_t beyond = count(mismatched.out, "|868.03 - 868| = 30 kHz; AFC range +15/-20 kHz: margin 15 - 30 = -15 kHz")
                + count(mismatched.out, "|868 - 868.03| = 30 kHz; AFC range +15/-20 kHz: margin 20 - 30 = -10 kHz");
            EXPECT_EQ(beyond, static_cast<std::size_t>(directions)) << what << "\n" << mismatched.out;
        }
    }
}

// The whole table of a link, worked out by hand (see the top of this file).
// R = 33 sends 10000 / 29 / 34 = 10.142 kbps, 5.882 % above 9.579.
TEST(PairOption, PrintsEachCheckWithBothValuesAndItsFormula)
{
    const PairFiles files;
    const std::string rx = files.settings("rx.cfg", "Orvanne", matching("Orvanne"));
    const std::string tx = files.settings("tx.cfg", "Quessel", with(matching("Quessel"), "Datarate", "C821"));
    const PairRun result = files.run("Orvanne", rx, {"--pair", "Quessel:" + tx});
    EXPECT_EQ(result.code, Terminal::kBadWord);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
        "Quessel (RFM02) " + tx + "  ->  Orvanne (RFM01) " + rx + "\n"
        "Sender:   868 MHz, 10.142 kbps, \u00B130 kHz, 0 dB\n"
        "Receiver: 868 MHz, 9.579 kbps, BW 134 kHz, AFC +15/-20 kHz, sync 2D D4\n"
        "Result   Check                       Source      Sender                Receiver          Formula\n"
        "OK       Band and centre frequency   data sheet  868 MHz               868 MHz           "
        "|868 - 868| = 0 kHz; AFC range +15/-20 kHz: margin 15 - 0 = 15 kHz\n"
        "OK       Offset against deviation    heuristic   \u00B130 kHz               AFC +15/-20 kHz   "
        "0 + 17.36 (crystals) - 15 (AFC) = 2.36 kHz; allowance 30 - max(10.142, 15) = 15 kHz; margin 15 - 2.36 = 12.64 kHz\n"
        "OK       Receiver bandwidth          data sheet  \u00B130 kHz, 10.142 kbps  BW 134 kHz        "
        "30 + 10.142 / 2 + 0 + 17.36 (crystals) = 52.431 kHz; margin 134 - 52.431 = 81.569 kHz; RF channel 2 x 134 = 268 kHz\n"
        "WARNING  Bit rate                    data sheet  10.142 kbps           9.579 kbps, slow  "
        "|10.142 - 9.579| / 9.579 = 5.882 %; limit 1 / (29 x 8) = 0.431 % (slow mode)\n"
        "OK       Deviation against bit rate  heuristic   \u00B130 kHz, 10.142 kbps  -                 "
        "30 - 10.142 = 19.858 kHz; index 2 x 30 / 10.142 = 5.916 (information)\n");
    // R = 34 is 2.857 % above, within 1 / 29 = 3.448 % over single bits;
    // --ppm 0 leaves no crystal error for the AFC to remove.
    const std::string near = files.settings("near.cfg", "Quessel", with(matching("Quessel"), "Datarate", "C822"));
    const PairRun loose = files.run("Orvanne", rx, {"--pair", "Quessel:" + near, "--run-length", "1", "--ppm=0"});
    EXPECT_EQ(loose.code, Terminal::kSuccess) << loose.out;
    EXPECT_NE(loose.out.find("0 + 0 (crystals) - 0 (AFC) = 0 kHz"), std::string::npos) << loose.out;
    EXPECT_NE(loose.out.find("= 2.857 %; limit 1 / (29 x 1) = 3.448 % (slow mode)"), std::string::npos) << loose.out;
}

// The other side written as firmware source, from a file or standard input,
// both ways between the two transceivers; this side from the settings file
// or from source too. R = 99 gives 10000 / 29 / 100 = 3.448 kbps, R = 100
// 10000 / 29 / 101 = 3.414 kbps: 1 % of 3.414 (101 / 100) and 0.99 % of
// 3.448 (1 / 101), beyond 1 / (29 x 8) = 0.431 %, within 1 / (29 x 3).
TEST(PairOption, ReadsBothSetupsFromSource)
{
    const PairFiles files;
    const std::string node = files.source("node.c",
        "void radio_init(void)\n{\n"
        "    rf12_cmd(0x80E8); // 868 MHz band, 12.5 pF\n"
        "    rf12_cmd(0xA640);\n"
        "    rf12_cmd(0xC664); // R = 100\n"
        "    rf12_cmd(0x9810);\n"
        "    rf12_cmd(0x90A0);\n"
        "}\n");
    const std::string ours = files.settings("ours.cfg", "Tarnwick", with(matching("Tarnwick"), "Datarate", "C663"));
    const PairRun fromFile = files.run("Tarnwick", ours, {"--pair", "Pellinor:" + node});
    EXPECT_EQ(fromFile.code, Terminal::kBadWord) << fromFile.out << fromFile.err;
    EXPECT_EQ(count(fromFile.out, "\nWARNING  Bit rate"), 2u) << fromFile.out;
    const PairRun runs = files.run("Tarnwick", ours, {"--pair", "Pellinor:" + node, "--run-length", "3"});
    EXPECT_EQ(runs.code, Terminal::kSuccess) << runs.out << runs.err;
    EXPECT_NE(runs.out.find("|3.448 - 3.414| / 3.414 = 1 %; limit 1 / (29 x 3) = 1.149 % (slow mode)"), std::string::npos)
        << runs.out;
    EXPECT_NE(runs.out.find("|3.414 - 3.448| / 3.448 = 0.99 %; limit 1 / (29 x 3) = 1.149 % (slow mode)"),
        std::string::npos) << runs.out;
    EXPECT_NE(runs.out.find("Pellinor (RFM12) " + node + "  ->  Tarnwick (RFM12B) " + ours + "\n"), std::string::npos)
        << runs.out;

    // This side from two sources named after the options, laid over the
    // power-on words in turn: the settings file's R = 99 is not used.
    const std::string band = files.source("band.c", "rf12_cmd(0x80E8);\nrf12_cmd(0xA640);\n");
    const std::string rate = files.source("rate.c", "rf12_cmd(0xC664);\nrf12_cmd(0x9810);\nrf12_cmd(0x90A0);\n");
    const PairRun sources = files.run("Tarnwick", ours, {"--pair", "Pellinor:" + node, band, rate});
    EXPECT_EQ(sources.code, Terminal::kSuccess) << sources.out << sources.err;
    EXPECT_NE(sources.out.find("Tarnwick (RFM12B) " + band + ", " + rate + "  ->  Pellinor (RFM12) " + node + "\n"),
        std::string::npos) << sources.out;
    EXPECT_EQ(count(sources.out, "|3.414 - 3.414| / 3.414 = 0 %"), 2u) << sources.out;

    // Pellinor's side, with Tarnwick's source piped in. The RFM12B waits for
    // 2D D4 as the RFM12 does: its sync row agrees.
    const PairRun piped = files.run("Pellinor", files.settings("p.cfg", "Pellinor", matching("Pellinor")),
        {"--pair", "tarnwick:-"}, &pairPartners(),
        "0x80E8, 0xA640, 0xC623, 0x9810, 0x90A0, 0xCED4\n");
    EXPECT_EQ(piped.code, Terminal::kSuccess) << piped.out << piped.err;
    EXPECT_EQ(count(piped.out, "receiver waits for 2D D4; sender sends 2D D4 (assumed: its own sync pattern): found"), 2u)
        << piped.out;
    EXPECT_NE(piped.out.find("Tarnwick (RFM12B) stdin  ->  Pellinor (RFM12)"), std::string::npos) << piped.out;

    // A sync byte of its own on the RFM12B: both directions warn.
    const PairRun sync = files.run("Pellinor", files.settings("p2.cfg", "Pellinor", matching("Pellinor")),
        {"--pair", "Tarnwick:-"}, &pairPartners(), "0x80E8, 0xA640, 0xC623, 0x9810, 0x90A0, 0xCEAA\n");
    EXPECT_EQ(sync.code, Terminal::kBadWord);
    EXPECT_EQ(count(sync.out, "(assumed: its own sync pattern): not found"), 2u) << sync.out;
}

// ±105 kHz (m = 6) at 49.261 kbps fits 134 kHz before the crystals
// (129.631 kHz), not with them (146.991 kHz): TIGHT, which passes unless
// --strict. ±150 kHz (m = 9) does not fit at all: WARNING.
TEST(PairOption, TightPassesUnlessStrictAndWarningFails)
{
    const PairFiles files;
    const std::string node = files.settings("node.cfg", "Tarnwick", sensorNode());
    const std::string tight = files.settings("tight.cfg", "Tarnwick", with(sensorNode(), "TXControl", "9860"));
    const std::string wide = files.settings("wide.cfg", "Tarnwick", with(sensorNode(), "TXControl", "9890"));
    struct Case {
        std::string theirs;
        bool strict;
        int code;
        const char* level; // of their receiver bandwidth row into our receiver
    };
    const Case cases[] = {
        {node, false, Terminal::kSuccess, "OK"},
        {tight, false, Terminal::kSuccess, "TIGHT"},
        {tight, true, Terminal::kBadWord, "TIGHT"},
        {wide, false, Terminal::kBadWord, "WARNING"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--pair", "Tarnwick:" + c.theirs, "--json"};
        if (c.strict)
            arguments.push_back("--strict");
        const PairRun result = files.run("Tarnwick", node, arguments);
        EXPECT_EQ(result.code, c.code) << c.theirs << " " << c.strict << "\n" << result.out << result.err;
        const nlohmann::json document = nlohmann::json::parse(result.out);
        EXPECT_EQ(document["ok"], c.code == Terminal::kSuccess);
        EXPECT_EQ(document["strict"], c.strict);
        const nlohmann::json& theirsIntoOurs = document["links"][1];
        EXPECT_EQ(theirsIntoOurs["sender"]["setup"], c.theirs);
        EXPECT_EQ(theirsIntoOurs["rows"][2]["check"], "Receiver bandwidth");
        EXPECT_EQ(theirsIntoOurs["rows"][2]["level"], c.level) << theirsIntoOurs["rows"][2]["formula"];
    }
    const PairRun text = files.run("Tarnwick", node, {"--pair", "Tarnwick:" + tight});
    EXPECT_NE(text.out.find("\nTIGHT    Receiver bandwidth"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("105 + 49.261 / 2 + 0 + 17.36 (crystals) = 146.991 kHz; margin 134 - 146.991 = -12.991 kHz, "
                            "4.369 kHz without the crystals"),
        std::string::npos) << text.out;
}

TEST(PairOption, JsonHoldsEveryLinkRowAndSummary)
{
    const PairFiles files;
    const std::string ours = files.settings("t.cfg", "Tarnwick", sensorNode());
    const std::string theirs = files.settings("p.cfg", "Pellinor", with(matching("Pellinor"), "Datarate", "C621"));
    const PairRun result = files.run("Tarnwick", ours, {"--pair", "Pellinor:" + theirs, "--json"});
    EXPECT_EQ(result.code, Terminal::kBadWord);
    const nlohmann::json document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["program"], "Tarnwick");
    EXPECT_EQ(document["ok"], false);
    ASSERT_EQ(document["links"].size(), 2u);
    const nlohmann::json& sender = document["links"][0]["sender"];
    EXPECT_EQ(sender["program"], "Tarnwick");
    EXPECT_EQ(sender["summary"], "868 MHz, 49.261 kbps, \u00B190 kHz, BW 134 kHz, AFC +315/-320 kHz, sync 2D D4, 0 dB");
    EXPECT_EQ(document["links"][1]["sender"]["module"], "RFM12");
    EXPECT_EQ(document["links"][1]["sender"]["setup"], theirs);
    EXPECT_EQ(document["links"][0]["receiver"]["summary"],
        "868 MHz, 10.142 kbps, \u00B130 kHz, BW 134 kHz, AFC +15/-20 kHz, sync 2D D4, 0 dB");
    const nlohmann::json& rate = document["links"][0]["rows"][3];
    EXPECT_EQ(rate["check"], "Bit rate");
    EXPECT_EQ(rate["source"], "data sheet");
    EXPECT_EQ(rate["level"], "WARNING");
    EXPECT_EQ(rate["formula"], "|49.261 - 10.142| / 10.142 = 385.714 %; limit 1 / (29 x 8) = 0.431 % (slow mode)");
    EXPECT_EQ(document["links"][0]["rows"][1]["source"], "heuristic");
}

TEST(PairOption, WrongArgumentsAndUnreadableSetupsExitTwo)
{
    const PairFiles files;
    const std::string ours = files.settings("o.cfg", "Orvanne", matching("Orvanne"));
    const std::string tx = files.settings("q.cfg", "Quessel", matching("Quessel"));
    const std::string junk = files.source("junk.c", "int main(void) { return 0; }\n");
    // The programs of the registry, as the message lists them: by name.
    std::string known;
    for (const auto& [name, profile] : programs())
        known += (known.empty() ? "" : ", ") + name;
    struct Case {
        std::vector<std::string> arguments;
        std::string error; // a part of what standard error says
    };
    const Case cases[] = {
        {{"--pair", "Quessel"}, "--pair needs PROGRAM:SETUP"},
        {{"--pair", ":" + tx}, "--pair needs PROGRAM:SETUP"},
        {{"--pair", "Quessel:"}, "--pair needs PROGRAM:SETUP"},
        {{"--pair", "Nobody:" + tx}, "no program 'Nobody' (one of " + known + ")"},
        {{"--pair", "Quessel:" + tx, "C623"}, "C623: No such file or directory"},
        {{"--pair", "Quessel:" + tx, "--ppm", "-1"}, "--ppm needs a number of ppm from 0 to 1000 (found '-1')"},
        {{"--pair", "Quessel:" + tx, "--ppm", "1001"}, "--ppm needs a number of ppm from 0 to 1000"},
        {{"--pair", "Quessel:" + tx, "--ppm", "nan"}, "(found 'nan')"},
        {{"--pair", "Quessel:" + tx, "--run-length", "1.5"}, "--run-length needs a whole number of bits from 1 to 255"},
        {{"--pair", "Quessel:" + tx, "--run-length", "0"}, "--run-length needs a whole number of bits from 1 to 255"},
        {{"--pair", "Quessel:" + tx, "--rate-tolerance", "1"}, "unknown option '--rate-tolerance'"},
        {{"--listing", "--ppm", "5"}, "--ppm goes with --pair"},
        {{"--listing", "--strict"}, "--strict goes with --pair"},
        {{"--pair", "Quessel:" + tx, junk}, "no RFM01 command word found"},
        {{"--pair", "Quessel:" + tx, "--diff", "a", "b"}, "--diff and --pair cannot be used together"},
        {{"--pair", "Quessel:/no/such/file"}, "/no/such/file: No such file or directory"},
        {{"--pair", "Quessel:" + junk}, "no RFM02 command word found"},
    };
    for (const Case& c : cases) {
        const PairRun result = files.run("Orvanne", ours, c.arguments);
        EXPECT_EQ(result.code, Terminal::kBadArguments) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.error;
    }
    // A build of the terminal without the registry of programs has none to pair with.
    const PairRun alone = files.run("Orvanne", ours, {"--pair", "Quessel:" + tx}, nullptr);
    EXPECT_EQ(alone.code, Terminal::kBadArguments);
    EXPECT_NE(alone.err.find("knows no programs to pair with"), std::string::npos) << alone.err;
}

} // namespace

// The pair check between a sender's setup and a receiver's, for every pair
// of programs that can carry data, against numbers worked out by hand from
// the data sheets' formulas:
//   centre frequency  f = 10 x 2 x (43 + F / 4000) MHz in the 868 MHz band
//   bit rate          10000 / 29 / (R + 1) kbps
//   deviation         (m + 1) x 15 kHz on the RFM12(B), (m + 1) x 30 kHz on the RFM02
//   frequency error   2 x 10 ppm x 868 MHz = 17.36 kHz

#include "editor.h"
#include "fakes.h"
#include "paircheck.h"
#include "programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A program started from a settings file that holds `words`.
class Side {
public:
    Side(const std::string& program, const std::map<std::string, std::string>& words)
    {
        folder_ = fs::temp_directory_path() / ("paircheck-" + program + "-" + std::to_string(++count_));
        fs::create_directories(folder_);
        std::ofstream file(folder_ / "~global.cfg", std::ios::binary);
        file << program << " - Config\r\n";
        for (const auto& [key, word] : words)
            file << "~" << key << ":" << word << "\r\n";
        file.close();
        editor_ = std::make_unique<Editor>(programs().at(program)(), prompter_, clipboard_, folder_.string());
        editor_->startUp();
    }
    ~Side() { fs::remove_all(folder_); }
    const Editor& editor() const { return *editor_; }

private:
    static inline int count_ = 0;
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

TEST(PairCheck, AMatchingPairPassesEveryRow)
{
    for (const auto& [sender, receiver] : kLinks) {
        const Side tx(sender, matching(sender));
        const Side rx(receiver, matching(receiver));
        const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
        for (const PairCheck::Row& r : rows)
            EXPECT_TRUE(r.ok) << sender << " -> " << receiver << ": " << r.check << ": " << r.formula;
        const PairCheck::Row& frequency = row(rows, "Centre frequency");
        EXPECT_EQ(frequency.sender, "868 MHz");
        EXPECT_EQ(frequency.formula, "|868 - 868| = 0 kHz; receiver absorbs 134 / 2 - 30 - 17.36 = 19.64 kHz");
        EXPECT_EQ(row(rows, "Bit rate").sender, "9.579 kbps");
        // 2 x 30 + 9.579 + 2 x 17.36 = 104.299; 134 - 104.299 = 29.701
        EXPECT_EQ(row(rows, "Bandwidth against deviation").formula,
            "2 x 30 + 9.579 + 2 x 17.36 = 104.299 kHz needed; margin 134 - 104.299 = 29.701 kHz");
        // 2 x 30 / 9.5785 = 6.264
        EXPECT_EQ(row(rows, "Modulation index").formula, "2 x 30 / 9.579 = 6.264 (at least 0.5)");
        // The RFM02 sends what its firmware sends: no sync row.
        EXPECT_EQ(rows.size(), std::string(sender) == "Quessel" ? 4u : 5u) << sender << " -> " << receiver;
    }
}

// One thing off at a time, sent from each transceiver and from the RFM02.
TEST(PairCheck, EachMismatchWarnsInItsRow)
{
    struct Case {
        const char* what;
        const char* key;
        const char* tarnwickWord; // the sender's word, for the RFM12(B)
        const char* quesselWord;  // the same for the RFM02 ("" where it has none)
        const char* check;
        bool ok;
        const char* formula; // "" where the formula is not checked
    };
    const Case cases[] = {
        // F = 1601: 868.005 MHz, one 5 kHz step, within what the receiver absorbs.
        {"one frequency step off", "Frequency", "A641", "A641", "Centre frequency", true,
            "|868.005 - 868| = 5 kHz; receiver absorbs 134 / 2 - 30 - 17.36 = 19.64 kHz"},
        // F = 1606: 30 kHz off, beyond 19.64 kHz.
        {"six frequency steps off", "Frequency", "A646", "A646", "Centre frequency", false,
            "|868.03 - 868| = 30 kHz; receiver absorbs 134 / 2 - 30 - 17.36 = 19.64 kHz"},
        // R = 34: 10000 / 29 / 35 = 9.852 kbps, 2.857 % above 9.579.
        {"bit rates 3 % apart", "Datarate", "C622", "C822", "Bit rate", false,
            "|9.852 - 9.579| / 9.579 = 2.857 % (tolerance 1 %)"},
        // R = 33: 10.142 kbps, 5.882 % above.
        {"bit rates 6 % apart", "Datarate", "C621", "C821", "Bit rate", false,
            "|10.142 - 9.579| / 9.579 = 5.882 % (tolerance 1 %)"},
        // m = 5 on the RFM12(B): 90 kHz; m = 2 on the RFM02: 90 kHz.
        // 2 x 90 + 9.579 + 34.72 = 224.299 > 134.
        {"deviation too wide for the bandwidth", "", "9850", "9082", "Bandwidth against deviation", false,
            "2 x 90 + 9.579 + 2 x 17.36 = 224.299 kHz needed; margin 134 - 224.299 = -90.299 kHz"},
        // Pattern AA against the receivers' D4.
        {"another sync byte", "SyncPattern", "CEAA", "", "Sync pattern", false, "2DAA != 2DD4"},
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
            EXPECT_EQ(r.ok, c.ok) << c.what << ", " << sender << " -> " << receiver << ": " << r.formula;
            if (*c.formula) {
                EXPECT_EQ(r.formula, c.formula) << c.what << ", " << sender << " -> " << receiver;
            }
        }
    }
}

TEST(PairCheck, TheToleranceOptionsMoveTheLimits)
{
    const Side tx("Tarnwick", with(matching("Tarnwick"), "Datarate", "C622"));
    const Side rx("Pellinor", matching("Pellinor"));
    PairCheck::Options loose;
    loose.rateTolerance = 3;
    EXPECT_TRUE(row(PairCheck::checkLink(tx.editor(), rx.editor(), loose), "Bit rate").ok);
    // 20 ppm a side: 34.72 kHz of drift leaves 67 - 30 - 34.72 = 2.28 kHz.
    PairCheck::Options drifting;
    drifting.ppm = 20;
    const Side off("Tarnwick", with(matching("Tarnwick"), "Frequency", "A641"));
    const auto rows = PairCheck::checkLink(off.editor(), rx.editor(), drifting);
    const PairCheck::Row& frequency = row(rows, "Centre frequency");
    EXPECT_FALSE(frequency.ok) << frequency.formula;
    EXPECT_EQ(frequency.formula, "|868.005 - 868| = 5 kHz; receiver absorbs 134 / 2 - 30 - 34.72 = 2.28 kHz");
}

TEST(PairCheck, ABandOutOfUseWarns)
{
    const Side tx("Tarnwick", {}); // the power-on words select no band
    const Side rx("Orvanne", matching("Orvanne"));
    const auto rows = PairCheck::checkLink(tx.editor(), rx.editor(), {});
    const PairCheck::Row& frequency = row(rows, "Centre frequency");
    EXPECT_FALSE(frequency.ok);
    EXPECT_EQ(frequency.sender, "none");
}

} // namespace

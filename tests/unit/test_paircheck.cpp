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
#include "terminal.h"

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
            EXPECT_EQ(count(matched.out, "\nOK       Centre frequency             868 MHz"),
                static_cast<std::size_t>(directions)) << what << "\n" << matched.out;

            // Six frequency steps (30 kHz) off on their side: each direction warns.
            const std::string off = files.settings(theirs + "-off.cfg", theirs, with(matching(theirs), "Frequency", "A646"));
            const PairRun mismatched = files.run(ours, mine, {"--pair=" + theirs + ":" + off});
            EXPECT_EQ(mismatched.code, Terminal::kBadWord) << what;
            EXPECT_EQ(count(mismatched.out, "\nWARNING  Centre frequency"), static_cast<std::size_t>(directions))
                << what << "\n" << mismatched.out;
            // The drift is taken of the receiver's carrier: 2 x 10 ppm of 868.03 MHz is 17.361 kHz.
            const std::size_t absorbed = count(mismatched.out, "|868.03 - 868| = 30 kHz; receiver absorbs 134 / 2 - 30 - 17.36 = 19.64 kHz")
                + count(mismatched.out, "|868 - 868.03| = 30 kHz; receiver absorbs 134 / 2 - 30 - 17.361 = 19.639 kHz");
            EXPECT_EQ(absorbed, static_cast<std::size_t>(directions)) << what << "\n" << mismatched.out;
        }
    }
}

// The whole table of a link, worked out by hand (see the top of this file).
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
        "Result   Check                        Sender                         Receiver           Formula\n"
        "OK       Centre frequency             868 MHz                        868 MHz            "
        "|868 - 868| = 0 kHz; receiver absorbs 134 / 2 - 30 - 17.36 = 19.64 kHz\n"
        "WARNING  Bit rate                     10.142 kbps                    9.579 kbps         "
        "|10.142 - 9.579| / 9.579 = 5.882 % (tolerance 1 %)\n"
        "OK       Bandwidth against deviation  30 kHz deviation               134 kHz bandwidth  "
        "2 x 30 + 10.142 + 2 x 17.36 = 104.862 kHz needed; margin 134 - 104.862 = 29.138 kHz\n"
        "OK       Modulation index             30 kHz deviation, 10.142 kbps  -                  "
        "2 x 30 / 10.142 = 5.916 (at least 0.5)\n");
    // 10 % apart is within --rate-tolerance 6; --ppm 0 leaves no drift.
    const PairRun loose = files.run("Orvanne", rx, {"--pair", "Quessel:" + tx, "--rate-tolerance", "6", "--ppm=0"});
    EXPECT_EQ(loose.code, Terminal::kSuccess) << loose.out;
    EXPECT_NE(loose.out.find("receiver absorbs 134 / 2 - 30 - 0 = 37 kHz"), std::string::npos) << loose.out;
    EXPECT_NE(loose.out.find("(tolerance 6 %)"), std::string::npos) << loose.out;
}

// The other side written as firmware source, from a file or standard input,
// both ways between the two transceivers. Bit rates 1 % apart pass at the
// default tolerance: R = 99 gives 10000 / 29 / 100 = 3.448 kbps, R = 100
// 10000 / 29 / 101 = 3.414 kbps, exactly 1 % of 3.414 (101 / 100) and
// 0.99 % of 3.448 (1 / 101).
TEST(PairOption, ReadsTheOtherSetupFromSource)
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
    EXPECT_EQ(fromFile.code, Terminal::kSuccess) << fromFile.out << fromFile.err;
    EXPECT_NE(fromFile.out.find("OK       Bit rate                     3.448 kbps                    3.414 kbps         "
                                "|3.448 - 3.414| / 3.414 = 1 % (tolerance 1 %)"),
        std::string::npos) << fromFile.out;
    EXPECT_NE(fromFile.out.find("|3.414 - 3.448| / 3.448 = 0.99 % (tolerance 1 %)"), std::string::npos) << fromFile.out;
    EXPECT_NE(fromFile.out.find("Pellinor (RFM12) " + node + "  ->  Tarnwick (RFM12B)"), std::string::npos);

    // Pellinor's side, with Tarnwick's source piped in. The RFM12B waits for
    // 2D D4 as the RFM12 does: its sync row agrees.
    const PairRun piped = files.run("Pellinor", files.settings("p.cfg", "Pellinor", matching("Pellinor")),
        {"--pair", "tarnwick:-"}, &pairPartners(),
        "0x80E8, 0xA640, 0xC623, 0x9810, 0x90A0, 0xCED4\n");
    EXPECT_EQ(piped.code, Terminal::kSuccess) << piped.out << piped.err;
    EXPECT_EQ(count(piped.out, "Sync pattern                 2DD4"), 2u) << piped.out;
    EXPECT_NE(piped.out.find("Tarnwick (RFM12B) stdin  ->  Pellinor (RFM12)"), std::string::npos) << piped.out;

    // A sync byte of its own on the RFM12B: both directions warn.
    const PairRun sync = files.run("Pellinor", files.settings("p2.cfg", "Pellinor", matching("Pellinor")),
        {"--pair", "Tarnwick:-"}, &pairPartners(), "0x80E8, 0xA640, 0xC623, 0x9810, 0x90A0, 0xCEAA\n");
    EXPECT_EQ(sync.code, Terminal::kBadWord);
    EXPECT_EQ(count(sync.out, "2DAA != 2DD4") + count(sync.out, "2DD4 != 2DAA"), 2u) << sync.out;
}

TEST(PairOption, JsonHoldsEveryLinkAndRow)
{
    const PairFiles files;
    const std::string ours = files.settings("t.cfg", "Tarnwick", matching("Tarnwick"));
    const std::string theirs = files.settings("p.cfg", "Pellinor", with(matching("Pellinor"), "Datarate", "C621"));
    const PairRun result = files.run("Tarnwick", ours, {"--pair", "Pellinor:" + theirs, "--json"});
    EXPECT_EQ(result.code, Terminal::kBadWord);
    const nlohmann::json document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["program"], "Tarnwick");
    EXPECT_EQ(document["ok"], false);
    ASSERT_EQ(document["links"].size(), 2u);
    EXPECT_EQ(document["links"][0]["sender"]["program"], "Tarnwick");
    EXPECT_EQ(document["links"][1]["sender"]["module"], "RFM12");
    EXPECT_EQ(document["links"][1]["sender"]["setup"], theirs);
    const nlohmann::json& rate = document["links"][0]["rows"][1];
    EXPECT_EQ(rate["check"], "Bit rate");
    EXPECT_EQ(rate["ok"], false);
    EXPECT_EQ(rate["formula"], "|9.579 - 10.142| / 10.142 = 5.556 % (tolerance 1 %)");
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
        {{"--pair", "Quessel:" + tx, "C623"}, "--pair takes no words (found 'C623')"},
        {{"--pair", "Quessel:" + tx, "--ppm", "-1"}, "--ppm needs a number of ppm from 0 to 1000 (found '-1')"},
        {{"--pair", "Quessel:" + tx, "--ppm", "1001"}, "--ppm needs a number of ppm from 0 to 1000"},
        {{"--pair", "Quessel:" + tx, "--ppm", "nan"}, "(found 'nan')"},
        {{"--pair", "Quessel:" + tx, "--rate-tolerance", "1."}, "--rate-tolerance needs a number of per cent from 0 to 100"},
        {{"--listing", "--ppm", "5"}, "--ppm goes with --pair"},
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

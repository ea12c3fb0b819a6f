// What the code around a literal makes of it: written, built at run time, no
// word at all, or an alternative; defines read across files; what the
// terminal names, holds back and puts in its JSON.

#include "pagevalues.h"
#include "programs.h"
#include "rfm12bprofile.h"
#include "sourceread.h"
#include "sourcefolder.h"
#include "sourcewords.h"
#include "terminal.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <tuple>
#include <unistd.h>

namespace {

using SourceWords::Role;
using Roles = std::vector<std::tuple<int, CommandWord, Role>>; // line, word, role

Roles rolesOf(const std::vector<std::pair<std::string, std::string>>& files)
{
    SourceWords::Reader reader([](CommandWord word) { return SourceRead::commandOf(rfm12bProfile(), word); });
    for (const auto& [name, text] : files)
        reader.define(text, name);
    Roles roles;
    const auto keep = [&](const SourceWords::Found& found) { roles.emplace_back(found.line, found.word, found.role); };
    for (const auto& [name, text] : files)
        reader.read(text, name, keep);
    reader.unwritten(keep);
    return roles;
}

struct RoleCase {
    const char* name;
    std::string text;
    Roles roles;
};

TEST(SourceRoles, TheCodeAroundALiteralDecidesWhatItIs)
{
    const RoleCase cases[] = {
        {"a call's argument", "spi(0x80D7);\n", {{1, 0x80D7, Role::Written}}},
        {"a parameter shifted into the word", "rf12_xfer(0x80C7 | (band << 4));\n", {{1, 0x80C7, Role::RunTime}}},
        {"a variable added to the word", "rf12_xfer(0xA000 + frequency);\n", {{1, 0xA000, Role::RunTime}}},
        {"a call's value in the word", "spi(0xCE00 | group_of(node));\n", {{1, 0xCE00, Role::RunTime}}},
        {"a mask in a test", "if (0x8000 & outval) on();\n", {}},
        {"a mask assigned", "int bit = status & 0x8000; // top bit\n", {}},
        {"a comparison", "if (status == 0x8000) on();\n", {}},
        {"a test with !", "while (!(spi(0x0000) & 0x8000));\n", {}},
        {"a loop bound", "for (i = 0; i < 0x1000; ++i) wait();\n", {}},
        {"an index", "x = table[0x1234];\n", {}},
        {"a cast and suffixes", "spi((uint16_t)0xC623u);\n", {{1, 0xC623, Role::Written}}},
        {"brackets around the word", "spi(((0xC623)));\n", {{1, 0xC623, Role::Written}}},
        {"an array's elements", "// set-up\nconst uint16_t init[] = { 0x80D7, 0xC623 };\n",
            {{2, 0x80D7, Role::Written}, {2, 0xC623, Role::Written}}},
        {"a define chain, used by a call",
            "#define BASE 0x8000\n#define BAND (BASE | (1 << 4))\n#define CFG (BAND | 0x0007)\nspi(CFG);\n",
            {{4, 0x8017, Role::Written}}},
        {"a define after code on its line", "void init(void) { #define CFG 0xC623\n}\nspi(CFG);\n",
            {{3, 0xC623, Role::Written}}},
        {"a define continued on the next line", "#define CFG 0x8000 | \\\n    0x00D7\nspi(CFG);\n", {{3, 0x80D7, Role::Written}}},
        {"a define that refers to itself ends", "#define A (A | 0x8000)\nspi(A);\n", {{2, 0x8000, Role::RunTime}}},
        {"two defines that refer to each other end", "#define A (B | 0x8000)\n#define B (A)\nspi(A);\n",
            {{3, 0x8000, Role::RunTime}}},
        {"defines that no call uses", "#define RF_IDLE 0x820D\n#define RF_SLEEP 0x8205\nspi(RF_SLEEP);\n",
            {{3, 0x8205, Role::Written}, {1, 0x820D, Role::Unwritten}}},
        {"if/else branches that write one command",
            "if (group != 0) {\n  spi(0xCA83);\n  spi(0xCE00 | group);\n} else {\n  spi(0xCA8B);\n  spi(0xCE2D);\n}\n",
            {{2, 0xCA83, Role::Written}, {3, 0xCE00, Role::RunTime}, {5, 0xCA8B, Role::Alternative},
                {6, 0xCE2D, Role::Alternative}}},
        {"one-statement branches", "if (fast) spi(0xC606);\nelse spi(0xC623);\nspi(0xC611);\n",
            {{1, 0xC606, Role::Written}, {2, 0xC623, Role::Alternative}, {3, 0xC611, Role::Written}}},
        {"#if and #else blocks", "#ifdef FAST\nspi(0xC606);\n#else\nspi(0xC623);\n#endif\nspi(0xC611);\n",
            {{2, 0xC606, Role::Written}, {4, 0xC623, Role::Alternative}, {6, 0xC611, Role::Written}}},
        {"BASIC: an And mask and a written word", "' set-up\nDspi = Dout And &H8000\nSpiout &H80D7\n", {{3, 0x80D7, Role::Written}}},
        {"BASIC: a test", "' wait\nIf Status = &H8000 Then Goto Ready\n", {}},
        {"BASIC: a Const used by a call", "' set-up\nConst Rf_cfg = &H80D7\nSpiout Rf_cfg\n", {{3, 0x80D7, Role::Written}}},
        {"BASIC: Data lines", "' words\nData &H80D7 , &HC623\n", {{2, 0x80D7, Role::Written}, {2, 0xC623, Role::Written}}},
        {"AVR: ldi pair before a call, high byte first", "  ldi r17, 0x80\n  ldi r16, 0xD7\n  rcall rf_write16\n",
            {{1, 0x80D7, Role::Written}}},
        {"AVR: ldi pair before a call, low byte first", "  ldi r24, 0xD7 ; low\n  ldi r25, 0x80 ; high\n  rcall rf_write16\n",
            {{1, 0x80D7, Role::Written}}},
        {"AVR: ldi pair that no call takes", "  ldi r17, 0x80\n  ldi r16, 0xD7\n  out PORTB, r16\n", {}},
        {"assembler: an address is no word", "  .org 0x1000\n  .dw 0x80D7\n", {{2, 0x80D7, Role::Written}}},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rolesOf({{"radio.c", c.text}}), c.roles);
    }
}

TEST(SourceRoles, AHeaderAndItsSourceAreReadTogether)
{
    const std::string header = "#define RF_CONFIG 0x8000\n#define RF_BAND_433 (1 << 4)\n#define RF_IDLE 0x820D\n";
    const std::string source = "#include \"rf.h\"\nvoid init(void) {\n  spi(RF_CONFIG | RF_BAND_433 | 0x0007);\n"
                               "  spi(RF_FREQ | 0x0640);\n}\n";
    EXPECT_EQ(rolesOf({{"rf.h", header}, {"rx.c", source}}),
        (Roles{{3, 0x8017, Role::Written}, {4, 0x0640, Role::RunTime}, {3, 0x820D, Role::Unwritten}}));
    // Alone, the source knows none of the header's names.
    EXPECT_EQ(rolesOf({{"rx.c", source}}), (Roles{{3, 0x0007, Role::RunTime}, {4, 0x0640, Role::RunTime}}));

    SourceWords::Reader reader;
    reader.define(header, "rf.h");
    reader.define(source, "rx.c");
    std::vector<SourceWords::Found> found;
    reader.read(source, "rx.c", [&](const SourceWords::Found& f) { found.push_back(f); });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(SourceRead::placeOf(found[0]), "rx.c:3, defined at rf.h:1");
    EXPECT_EQ(found[1].names, std::vector<std::string>{"RF_FREQ"});
    EXPECT_EQ(reader.unknownNames(), std::vector<std::string>{"RF_FREQ"});
}

TEST(SourceRoles, FunctionAndLinesChooseWhatIsRead)
{
    const std::string text = "// two set-ups\nvoid rx_init(void) {\n  spi(0x80D7);\n  spi(0xC623);\n}\n"
                             "void tx_init(void) {\n  if (x) {\n    spi(0x8017);\n  }\n}\n";
    const auto read = [&](const SourceWords::Selection& selection) {
        SourceWords::Reader reader;
        reader.define(text, "two.c");
        std::vector<CommandWord> words;
        reader.read(text, "two.c", [&](const SourceWords::Found& f) { words.push_back(f.word); }, selection);
        return words;
    };
    EXPECT_EQ(read({}), (std::vector<CommandWord>{0x80D7, 0xC623, 0x8017}));
    EXPECT_EQ(read({"tx_init", 0, 0}), std::vector<CommandWord>{0x8017});
    EXPECT_EQ(read({"rx_init", 0, 0}), (std::vector<CommandWord>{0x80D7, 0xC623}));
    EXPECT_EQ(read({"", 4, 8}), (std::vector<CommandWord>{0xC623, 0x8017}));
    EXPECT_EQ(read({"nosuch", 0, 0}), std::vector<CommandWord>{});
}

TEST(SourceRoles, DeepBracketsAndLongChainsEnd)
{
    std::string deep = "spi(";
    deep += std::string(100000, '(') + "0x8000" + std::string(100000, ')') + ");\n";
    EXPECT_TRUE(SourceWords::find(deep).empty()); // too deep to be a word anyone writes
    // Each define doubles the one before: evaluating it in full would take 2^60 steps.
    std::string chain = "#define A0 0x8000\n";
    for (int k = 1; k <= 60; ++k)
        chain += "#define A" + std::to_string(k) + " (A" + std::to_string(k - 1) + " | A" + std::to_string(k - 1) + ")\n";
    chain += "spi(A60);\nspi(0xC623);\n";
    const std::vector<SourceWords::Found> found = SourceWords::find(chain);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back().word, 0xC623);
}

TEST(SourceRoles, NumbersInCommentsAsFirmwareWritesThem)
{
    using Values = std::vector<std::pair<double, std::string>>;
    const std::pair<const char*, Values> cases[] = {
        {"4,8 kbps", {{4.8, "kbps"}}},
        {"433,92 MHz", {{433.92, "MHz"}}},
        {"9600 baud", {{9600, "baud"}}},
        {"9k6", {{9.6, "kbps"}}},
        {"rate 9k6 baud, 868.3MHz", {{9.6, "kbps"}, {868.3, "MHz"}}},
        {"19k2bps", {{19.2, "kbps"}}},
        {"EL, EF, 12.0pF", {{12.0, "pF"}}},
        {"FIFO8,2-SYNC", {}},
        {"a list 1, 2 kbps", {{2, "kbps"}}},
        {"node 9k", {}},
    };
    for (const auto& [comment, values] : cases) {
        SCOPED_TRACE(comment);
        Values stated;
        for (const PageValues::Stated& s : PageValues::statedValues(comment))
            stated.emplace_back(s.value, s.unit);
        EXPECT_EQ(stated, values);
    }
    // 9600 baud is 9.6 kbps.
    const PageValues::Stated baud = PageValues::statedValues("9600 baud")[0];
    EXPECT_DOUBLE_EQ(PageValues::convert(baud, "kbps").value_or(0), 9.6);
}

// --- The terminal ---------------------------------------------------------------

struct Ran {
    int code;
    std::string out;
    std::string err;
};

Ran run(const std::vector<std::string>& arguments)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = Terminal::run(rfm12bProfile(), arguments, in, out, err, SettingsPlace{});
    return {code, out.str(), err.str()};
}

using Files = SourceFolder;

const char* const kNode = "// node set-up\n"
                          "void rf_init(uint8_t band) {\n"
                          "  spi(0x0000);\n"
                          "  spi(0x80C7 | (band << 4));\n"
                          "  spi(0xC623);\n"
                          "  spi(0xB000);\n"
                          "  spi(0xB82D);\n"
                          "}\n";

TEST(SourceRoles, DecodeNamesReadsAndTellsRunTimeWords)
{
    Files files;
    const std::string node = files.write("node.c", kNode);
    const Ran decoded = run({"--decode", "--short-comments", "--prefix", "", node});
    EXPECT_EQ(decoded.code, 0) << decoded.err;
    EXPECT_EQ(decoded.out, node + ":3\nRFM12B - Status Read Command\n0000\n\n" + node
            + ":5\nRFM12B - Datarate Command\nC623\n\n" + node + ":6\nRFM12B - FIFO Read Command\nB000\n\n" + node
            + ":7\nRFM12B - TX Register Write 2D Command\nB82D\n\n");
    EXPECT_EQ(decoded.err, node + ":4: 80C7 (Configuration) built at run time from band (80C7 before them)\n");

    const Ran json = run({"--decode", "--json", node});
    const nlohmann::json document = nlohmann::json::parse(json.out);
    ASSERT_EQ(document["notes"].size(), 1u);
    EXPECT_EQ(document["notes"][0]["kind"], "run time");
    EXPECT_EQ(document["notes"][0]["place"], node + ":4");
    EXPECT_EQ(document["notes"][0]["text"], "80C7 (Configuration) built at run time from band (80C7 before them)");
    EXPECT_EQ(document["entries"][3]["command"], "TX Register Write 2D");
}

TEST(SourceRoles, EveryNoteReachesTheJsonDocument)
{
    Files files;
    const std::string node = files.write("node.c", kNode);
    const std::string plain = files.write("plain.c", "// plain\nspi(0xC611); // 9,6 kbps\nspi(0x2DD4);\n");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {"diff", {"--diff", "--json", node, plain}, {"held", "not a command"}},
        {"decode", {"--decode", "--json", plain, "g1", "C100"}, {"comment", "not a command", "not a hex word", "not a command"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = run(c.arguments);
        const nlohmann::json document = nlohmann::json::parse(ran.out);
        std::vector<std::string> kinds;
        std::string said;
        for (const nlohmann::json& note : document["notes"]) {
            kinds.push_back(note["kind"]);
            said += note["place"].get<std::string>() + ": " + note["text"].get<std::string>() + "\n";
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(said, ran.err); // each note once, as standard error says it
    }
}

TEST(SourceRoles, ImportRefusesWhatTheSourceDoesNotWriteUnlessForced)
{
    Files files;
    const std::string node = files.write("node.c", kNode);
    const std::string before = "Tarnwick - Config\r\n~Datarate:C611\r\n";
    const std::string settings = files.write("radio.cfg", before);
    const std::string held = "not written: " + node + ":4: 80C7 (Configuration), built at run time from band (80C7 before them)\n";

    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "--dry-run" : "import");
        std::vector<std::string> arguments{"--import", node, "--settings", settings};
        if (dryRun)
            arguments.push_back("--dry-run");
        const Ran refused = run(arguments);
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.out, held + settings + ": nothing written: 1 word is not written as the source has it (--force writes it)\n");
        EXPECT_EQ(files.read("radio.cfg"), before);
    }

    const Ran forced = run({"--import", node, "--settings", settings, "--force"});
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(forced.out, "written with --force: " + node
            + ":4: 80C7 (Configuration), built at run time from band (80C7 before them)\n"
              "Configuration: el 0 -> 1, ef 0 -> 1, x 8 -> 7 (8008 -> 80C7)\n"
              "Datarate: 19.157 kbps -> 9.579 kbps (C611 -> C623)\n"
            + settings + ": written\n");
    // The reads and the data write are no settings.
    const std::string after = files.read("radio.cfg");
    EXPECT_NE(after.find("~Configuration:80C7"), std::string::npos);
    EXPECT_EQ(after.find("B000"), std::string::npos);
    EXPECT_EQ(after.find("B82D"), std::string::npos);
}

TEST(SourceRoles, ImportHoldsBackWordsTheWindowWouldChange)
{
    Files files;
    const std::string before = "Tarnwick - Config\r\n~Datarate:C611\r\n";
    struct Case {
        const char* name;
        std::string source;
        std::string held; // after "not written: FILE:"
    };
    const Case cases[] = {
        {"F below 96", "// f\nspi(0x80D7);\nspi(0xA000);\n",
            "3: A000 (Frequency), the window makes it A060: Calculated value for f0...f11 was lower than 96dec. Reset to 96.\n"},
        {"a frequency in the reserved band", "// f\nspi(0x8007);\nspi(0xA640);\n",
            "3: A640 (Frequency), the window shows no Center frequency for it\n"},
        {"fixed bits", "// f\nspi(0x80D7);\nspi(0xC200);\n", "3: C200 (Datafilter), the window makes it C228: its fixed bits\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = files.write("f.c", c.source);
        const std::string settings = files.write("radio.cfg", before);
        const Ran refused = run({"--import", source, "--settings", settings});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.out, "not written: " + source + ":" + c.held + settings
                + ": nothing written: 1 word is not written as the source has it (--force writes it)\n");
        EXPECT_EQ(files.read("radio.cfg"), before);
    }
}

TEST(SourceRoles, DecodeReadsAHeaderWithItsSource)
{
    Files files;
    const std::string header = files.write("rf.h", "#define RF_CONFIG 0x8000\n#define RF_BAND_433 (1 << 4)\n");
    const std::string source = files.write("rx.c", "#include \"rf.h\"\nvoid init(void) {\n  spi(RF_CONFIG | RF_BAND_433 | 0x0007);\n}\n");
    const Ran alone = run({"--decode", "--no-comments", source});
    EXPECT_EQ(alone.code, 1);
    EXPECT_EQ(alone.out, "");
    // Each name no file defines is said once, however many words use it.
    EXPECT_EQ(alone.err, source + ": RF_CONFIG is defined in none of the files read\n"
            + source + ": RF_BAND_433 is defined in none of the files read\n"
            + source + ": no RFM12B command word found\n");
    const Ran together = run({"--decode", "--no-comments", header, source});
    EXPECT_EQ(together.code, 0) << together.err;
    EXPECT_EQ(together.out, "8017\n\n");
    EXPECT_EQ(together.err, "");
}

TEST(SourceRoles, PairReadsAHeaderWithItsSource)
{
    Files files;
    const std::string header = files.write("rf.h", "#define RF_CONFIG 0x8000\n#define RF_BAND_433 (1 << 4)\n");
    const std::string source
        = files.write("rx.c", "#include \"rf.h\"\nvoid init(void) {\n  spi(RF_CONFIG | RF_BAND_433 | 0x0007);\n  spi(0xC623);\n}\n");
    const std::string sender = files.write("tx.cfg", "Quessel - Config\r\n~Configuration:8A87\r\n");
    const auto receiver = [&](const std::vector<std::string>& setups) {
        std::vector<std::string> arguments{"pair", "--module", "rfm12b"};
        arguments.insert(arguments.end(), setups.begin(), setups.end());
        arguments.insert(arguments.end(), {"--with", "rfm02:" + sender});
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        Terminal::runTool(pairPartners(), arguments, in, out, err, false, "test");
        const std::string text = out.str();
        const auto at = text.find("Receiver: ");
        return at == std::string::npos ? text : text.substr(at, text.find(',', at) - at);
    };
    EXPECT_EQ(receiver({header, source}), "Receiver: 434.16 MHz"); // the band the header's define gives
    EXPECT_EQ(receiver({source}), "Receiver: no band");
}

TEST(SourceRoles, AFunctionOfAnotherModuleIsNamed)
{
    Files files;
    const std::string board = files.write("board.c",
        "// receiver and sender on one board\n"
        "void rx_init(void) {\n  spi(0x80D7);\n  spi(0xC623);\n}\n"
        "void tx_init(void) {\n  spi(0x8A87);\n  spi(0xB200);\n  spi(0xD2C0);\n  spi(0xA640);\n}\n");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = Terminal::runTool(pairPartners(), {"decode", "--module", "rfm12b", "--no-comments", board}, in,
        out, err, false, "test");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.str(), "80D7\n\nC623\n\nA640\n\n");
    EXPECT_NE(err.str().find(board + ":7: lines 7-10 look like RFM02 code: Quessel --decode " + board + " --lines 7-10\n"),
        std::string::npos)
        << err.str();
    // Read as that module, the same lines are its words, and none is foreign.
    std::ostringstream theirs;
    std::ostringstream theirErr;
    EXPECT_EQ(Terminal::runTool(pairPartners(), {"decode", "--module", "rfm02", "--no-comments", "--lines", "7-10", board},
                  in, theirs, theirErr, false, "test"),
        0);
    EXPECT_EQ(theirs.str(), "8A87\n\nB200\n\nD2C0\n\nA640\n\n");
    EXPECT_EQ(theirErr.str(), "");
}

TEST(SourceRoles, LinesOutOfOrderAreRefused)
{
    for (const char* lines : {"9-3", "x", "3", "0-4", "-4"}) {
        SCOPED_TRACE(lines);
        const Ran refused = run({"--decode", "--lines", lines, "C623"});
        EXPECT_EQ(refused.code, Terminal::kBadArguments);
        EXPECT_NE(refused.err.find("--lines needs a range"), std::string::npos);
    }
}

} // namespace

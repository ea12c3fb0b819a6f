// Command words found in firmware source: the literal forms of each language,
// what comments and strings hide, and the notes on what a comment states.

#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"
#include "sourcefolder.h"
#include "sourcewords.h"
#include "terminal.h"
#include "toolruns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>
#include <utility>

namespace {

using Words = std::vector<std::pair<int, CommandWord>>; // line, word

// Flattens the result of SourceWords::find into (line, word) pairs in the order find returns them,
// so a whole case can be checked with one EXPECT_EQ.
Words found(std::string_view text)
{
    Words words;
    for (const SourceWords::Found& f : SourceWords::find(text))
        words.emplace_back(f.line, f.word);
    return words;
}

// Holds one table row: name labels the failure trace, text is the source handed to find, and words
// lists the expected (line, word) pairs in order.
struct FindCase {
    const char* name;
    std::string text;
    Words words;
};

TEST(SourceWords, FindsTheLiteralFormsOfEachLanguage)
{
    const FindCase cases[] = {
        {"C literals with suffixes, either case", "a = 0xC623; // C\nb = 0xc623u; c = 0XC623UL;\n", {{1, 0xC623}, {2, 0xC623}, {2, 0xC623}}},
        {"C comments and strings hide words", "x(0x80D7); // 0xA620\n/* 0xC623\n 0x9853 */ y(0xCC67);\nputs(\"0xC4F7\");\nc = '\\'';",
            {{1, 0x80D7}, {3, 0xCC67}}},
        {"bytes, long literals and names are no words", "// C\na = 0xC6; b = 0x12345; c = xC623; d = C623; e = 0xC623g; f = 0x0C62;",
            {{2, 0x0C62}}},
        {"assembler forms", "  dw C623h, 0C623h, $9853 ; 0xA620\n  dw 80D7H\n", {{1, 0xC623}, {1, 0xC623}, {1, 0x9853}, {2, 0x80D7}}},
        {"MOVLW pairs on consecutive instructions", "  MOVLW 0xC6 ;High Byte\n  MOVLW 0x23 ;Low Byte\n", {{1, 0xC623}}},
        {"MOVLW pairs across comments, blank lines and labels",
            "  movlw 80h\n; the low byte\n\nnext:\n  movlw H'D7'\n", {{1, 0x80D7}}},
        {"an instruction between breaks the pair", "  MOVLW 0x82\n  CALL out\n  MOVLW 0x08\n  CALL out\n", {}},
        {"three MOVLW make one pair", "  MOVLW 0x82\n  MOVLW 0x08\n  MOVLW 0xFF\n", {{1, 0x8208}}},
        {"BASIC, with ' and REM comments", "10 REM &HC606\n20 OUT &H80D7 : OUT &hc611 ' &HA640\n30 PRINT \"&H9853\"\n",
            {{2, 0x80D7}, {2, 0xC611}}},
        {"CR LF and lone CR end lines", "  dw C623h\r\n  dw 9853h\r  dw 80D7h", {{1, 0xC623}, {2, 0x9853}, {3, 0x80D7}}},
        {"nothing", "", {}},
    };
    for (const FindCase& c : cases) {
        // SCOPED_TRACE puts the case name on any failure inside the loop, because every case runs
        // through the same two lines.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.text), c.words);
    }
}

TEST(SourceWords, TheCommentMarkersDecideTheLanguage)
{
    using SourceWords::Language;
    const std::pair<const char*, Language> cases[] = {
        {"x = 0xC623; // rate", Language::C},
        {"/* set-up */\n", Language::C},
        {"10 REM set-up\n", Language::Basic},
        {"' set-up\nOUT &HC623\n", Language::Basic},
        {"OUT &HC623\n", Language::Basic},
        {"  MOVLW 0xC6 ; high\n", Language::Assembler},
        {"spi(0xC623); spi(0x9853);\n", Language::C},
        {"#define RATE 0xC623\n", Language::C},
        {"x = 0xC623;\n", Language::Assembler}, // no marker of C: ; starts a comment
    };
    for (const auto& [text, language] : cases)
        EXPECT_EQ(SourceWords::languageOf(text), language) << text;
}

// The fixtures of tests/terminal/fixtures, decoded by each program.
struct ProgramCase {
    // The profile is held as a function that returns it, and it is called each time it is needed:
    // once for the trace title and once for the run.
    const ChipProfile& (*profile)();
    const char* fixture;
    // Each decoded word is followed by a blank line. Only words the profile knows appear here; the
    // others go to err.
    std::string out; // with --no-comments
    std::string err;
    // This is the expected exit code. It stays 0 even when some words are rejected, as long as
    // others remain.
    int code;
};

std::string fixture(const char* name)
{
    // Joins the RFM_FIXTURES path with the name. It does not check that the file exists.
    return std::string(RFM_FIXTURES) + "/" + name;
}

TEST(SourceWords, EachProgramTakesItsOwnCommandsAndSkipsTheRest)
{
    const std::string c = fixture("radio.c");
    const std::string asm_ = fixture("radio.asm");
    const std::string bas = fixture("radio.bas");
    const ProgramCase cases[] = {
        // The define of line 4 is written by the call of line 17; RF_MASK (00FF), which no code uses, is none of
        // its words.
        {rfm12bProfile, "radio.c", "80D7\n\nA620\n\nC623\n\nC606\n\n82D9\n\nA640\n\nA7D0\n\n",
            c + ":10: 2DD4 is not an RFM12B command\n" + c + ":17, defined at " + c
                + ":4: replaces the Datarate word of line 11\n" + c + ":17, defined at " + c
                + ":4: comment says 57.6 kbps, C606 gives 49.261 kbps (nearest word C605: 57.471 kbps)\n" + c
                + ":20: replaces the Frequency word of line 9\n" + c
                + ":21: replaces the Frequency word of line 20\n" + c
                + ":21: comment says 868.3 MHz, A7D0 gives 435 MHz (nearest word AFFF: 440.2375 MHz)\n",
            0},
        {rfm12bProfile, "radio.asm", "80D7\n\nC623\n\nCA83\n\nC4F7\n\nCC77\n\n", "", 0},
        {rfm12bProfile, "radio.bas", "80D7\n\nC611\n\n", "", 0},
        {rfm12Profile, "radio.bas", "80D7\n\nC611\n\n", "", 0},
        {rfm02Profile, "radio.bas", "80D7\n\n", bas + ":2: C611 is not an RFM02 command\n", 0},
        {rfm12Profile, "radio.asm", "80D7\n\nC623\n\nCA83\n\nC4F7\n\n", asm_ + ":16: CC77 is not an RFM12 command\n", 0},
        {rfm01Profile, "radio.asm", "80D7\n\nC623\n\nC4F7\n\nCC77\n\n", asm_ + ":14: CA83 is not an RFM01 command\n", 0},
        {rfm02Profile, "radio.asm", "80D7\n\nC4F7\n\n",
            asm_ + ":6: C623 is not an RFM02 command\n" + asm_ + ":14: CA83 is not an RFM02 command\n" + asm_
                + ":16: CC77 is not an RFM02 command\n",
            0},
    };
    for (const ProgramCase& pc : cases) {
        SCOPED_TRACE(std::string(pc.profile().title) + " " + pc.fixture);
        // Each case gets an empty standard input and its own fresh output streams, so no text
        // carries over from one case to the next.
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(pc.profile(), {"--decode", "--no-comments", fixture(pc.fixture)}, in, out, err, ""), pc.code);
        EXPECT_EQ(out.str(), pc.out);
        EXPECT_EQ(err.str(), pc.err);
    }
}

struct StdinCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
    int code;
};

TEST(SourceWords, SourceFromStandardInputAndItsPlaceLines)
{
    const std::string bas = fixture("radio.bas");
    // The folder name carries the process id, so separate runs of the test binary do not share the
    // looping link.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("source-loop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string loop = (folder / "loop.c").string();
    // create_symlink throws if the path already exists, so any leftover link from an earlier run
    // is removed first.
    std::filesystem::remove(loop);
    // The link points at itself, so opening it fails with "Too many levels of symbolic links".
    // That is the message the last path case expects.
    std::filesystem::create_symlink(loop, loop);
    // Exit codes seen here: 0 when words were decoded, 1 when no command word was found or an
    // argument is no hex word, and 2 when a path cannot be read. In the band case, the A620 after
    // 80E7 is checked in that band and gives 867.84 MHz, so its 433.92 MHz comment is flagged.
    // After 80D7 the same word draws no note.
    const StdinCase cases[] = {
        {"C source on standard input", {"--decode", "--short-comments"}, "x = 0xC623; // 9.6 kbps, within a step\n",
            ";stdin:1\n;RFM12B - Datarate Command\nC623\n\n", "", 0},
        {"a stale voltage, and a right one", {"--decode", "--no-comments"}, "x = 0xC000; // 3.15 V\ny = 0xC006; // 2.85V\n",
            "C000\n\nC006\n\n",
            "stdin:1: comment says 3.15 V, C000 gives 2.25 V (nearest word C009: 3.15 V)\n"
            "stdin:2: replaces the LB Det./Clock Div. word of line 1\n",
            0},
        {"a word given again unchanged replaces nothing", {"--decode", "--no-comments"}, "x(0xC623); y(0xC623);\n",
            "C623\n\nC623\n\n", "", 0},
        {"source without a command word", {"--decode"}, "int x = 1;\n", "", "stdin: no RFM12B command word found\n", 1},
        {"only words that are no commands", {"--decode"}, "x = 0x2DD4;\n", "",
            "stdin:1: 2DD4 is not an RFM12B command\nstdin: no RFM12B command word found\n", 1},
        {"a plain list of words stays one", {"--decode", "--no-comments"}, "0xC623 80D7h\n", "C623\n\n80D7\n\n", "", 0},
        {"a word given again in another band is checked in that band", {"--decode", "--no-comments"},
            "x = 0x80D7;\ny = 0xA620; // 433.92 MHz\nx = 0x80E7;\ny = 0xA620; // 433.92 MHz\n"
            "x = 0x80D7;\ny = 0xA620; // 433.92 MHz\nx = 0x80E7;\ny = 0xA620; // 433.92 MHz\n",
            "80D7\n\nA620\n\n80E7\n\nA620\n\n80D7\n\nA620\n\n80E7\n\nA620\n\n",
            "stdin:3: replaces the Configuration word of line 1\n"
            "stdin:4: comment says 433.92 MHz, A620 gives 867.84 MHz (nearest word A000: 860 MHz)\n"
            "stdin:5: replaces the Configuration word of line 3\n"
            "stdin:7: replaces the Configuration word of line 5\n"
            "stdin:8: comment says 433.92 MHz, A620 gives 867.84 MHz (nearest word A000: 860 MHz)\n",
            0},
        {"place lines take the prefix; words given as arguments have none",
            {"--decode", "--short-comments", "--prefix", "// ", "8208", bas}, "",
            "// RFM12B - Power Management Command\n8208\n\n// " + bas + ":2\n// RFM12B - Configuration Command\n80D7\n\n// "
                + bas + ":2\n// RFM12B - Datarate Command\nC611\n\n",
            "", 0},
        {"a source file that cannot be read", {"--decode", std::string(RFM_FIXTURES)}, "", "",
            std::string(RFM_FIXTURES) + ": The file could not be read: it is not a regular file. It was left as it is.\n", 2},
        {"a file name that names nothing", {"--decode", "nosuch.c"}, "", "", "nosuch.c: No such file or directory\n", 2},
        {"a path that names nothing", {"--decode", "src/radio"}, "", "", "src/radio: No such file or directory\n", 2},
        {"a link that leads to itself", {"--decode", loop}, "", "", loop + ": Too many levels of symbolic links\n", 2},
        {"a word that is no hex word stays one", {"--decode", "C62G"}, "", "", "C62G: not a 16-bit hex word\n", 1},
    };
    for (const StdinCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        std::ostringstream err;
        // Every case runs under the RFM12B profile, which is why the messages name that module.
        EXPECT_EQ(Terminal::run(rfm12bProfile(), c.arguments, in, out, err, ""), c.code);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
    // EXPECT failures do not abort the test, so this cleanup is reached even when a case fails. It
    // removes the link together with the folder.
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

using Folder = SourceFolder;

// Holds the exit code and the captured output and error streams of one run.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun runProgram(const std::vector<std::string>& arguments, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // Runs the program with the RFM12B profile and a default-constructed SettingsPlace.
    const int code = Terminal::run(rfm12bProfile(), arguments, in, out, err, SettingsPlace{});
    if (std::find(arguments.begin(), arguments.end(), "--import") == arguments.end()) // it writes: run once
        expectToolGivesTheSame(rfm12bProfile(), arguments, input, "", code, out.str(), err.str());
    return {code, out.str(), err.str()};
}

} // namespace

TEST(Setups, DiffTellsWhatDiffersCommandByCommand)
{
    Folder folder;
    const std::string fast = folder.write("fast.cfg", "Tarnwick - Config\r\n~Datarate:C608\r\n~Configuration:80D7\r\n");
    const std::string slow = folder.write("slow.cfg", "Tarnwick - Config\r\n~Datarate:C623\r\n~Configuration:80D7\r\n");
    const std::string asm_ = fixture("radio.asm");
    struct DiffCase {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
        int code;
    };
    // In "source on standard input" the side read from stdin has no Configuration word. The diff
    // shows that side as 8008, against the 80D7 in slow.cfg. Datarate is reported as a value
    // (38.314 to 9.579 kbps), while FIFO and PLL changes are listed as bit fields.
    const DiffCase cases[] = {
        {"the same file", {"--diff", fast, fast}, "", "", 0},
        {"a value the page shows", {"--diff", fast, slow}, "", "Datarate: 38.314 kbps -> 9.579 kbps (C608 -> C623)\n", 1},
        {"settings against source, bit fields where the page shows no value", {"--diff", slow, asm_}, "",
            "FIFO / Reset Mode: ff 0 -> 1, dr 0 -> 1 (CA80 -> CA83)\nPLL: lpx 0 -> 1 (CC67 -> CC77)\n", 1},
        {"source on standard input", {"--diff", "-", slow}, "x = 0xC608; // fast\n",
            "Configuration: el 0 -> 1, ef 0 -> 1, b 0 -> 1, x 8 -> 7 (8008 -> 80D7)\n"
            "Datarate: 38.314 kbps -> 9.579 kbps (C608 -> C623)\n",
            1},
        {"a missing file", {"--diff", fast, folder.path + "/none.cfg"}, "", "", 2},
        {"source without a command", {"--diff", fast, "-"}, "int x = 1;\n", "", 2},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result = runProgram(c.arguments, c.input);
        EXPECT_EQ(result.code, c.code) << result.err;
        EXPECT_EQ(result.out, c.out);
        // Error text is expected exactly when the exit code is 2, and never for a plain
        // difference, which exits with 1.
        EXPECT_EQ(result.err.empty(), c.code != 2) << result.err;
    }
}

TEST(Setups, ImportWritesTheLastWordOfEachCommandAndTheListingShowsThem)
{
    Folder folder;
    // The comment line and the GenerateComments line are there to show that import leaves lines it
    // does not own untouched. The file has no Configuration line, so the change list starts from
    // 8008.
    const std::string before = "Tarnwick - Config\r\n# kept as it is\r\n~Datarate:C611\r\n~GenerateComments:0\r\n";
    const std::string settings = folder.write("radio.cfg", before);
    const std::vector<std::string> import = {"--import", fixture("radio.asm"), "--settings", settings};

    std::vector<std::string> dryRun = import;
    dryRun.push_back("--dry-run");
    const ToolRun preview = runProgram(dryRun);
    EXPECT_EQ(preview.code, 0);
    const std::string changes = "Configuration: el 0 -> 1, ef 0 -> 1, b 0 -> 1, x 8 -> 7 (8008 -> 80D7)\n"
                                "Datarate: 19.157 kbps -> 9.579 kbps (C611 -> C623)\n"
                                "FIFO / Reset Mode: ff 0 -> 1, dr 0 -> 1 (CA80 -> CA83)\n"
                                "PLL: lpx 0 -> 1 (CC67 -> CC77)\n";
    EXPECT_EQ(preview.out, changes + settings + ": not written (--dry-run)\n");
    EXPECT_EQ(folder.read("radio.cfg"), before);

    const ToolRun written = runProgram(import);
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_EQ(written.out, changes + settings + ": written\n");
    const std::string after = folder.read("radio.cfg");
    EXPECT_NE(after.find("# kept as it is\r\n"), std::string::npos);
    EXPECT_NE(after.find("~GenerateComments:0\r\n"), std::string::npos);
    EXPECT_NE(after.find("~FillTabWithAutoSelect:0\r\n"), std::string::npos); // the terminal's Fill In is not saved

    const ToolRun listing = runProgram({"--listing", "--settings", settings});
    // The listing holds fourteen words. The imported 80D7, C623, CA83, C4F7 and CC77 appear among
    // words the settings file did not set.
    EXPECT_EQ(listing.out, "80D7\n\n8208\n\nA680\n\nC623\n\n9080\n\nC22C\n\nCA83\n\nCED4\n\nC4F7\n\n9800\n\nCC77\n\n"
                           "E196\n\nC80E\n\nC000\n\n");
    // A second import changes nothing.
    EXPECT_EQ(runProgram(import).out, settings + ": already holds these words\n");
    // Importing the same words again must not rewrite the file: its contents stay equal to those
    // after the first import.
    EXPECT_EQ(folder.read("radio.cfg"), after);
}

TEST(Json, ADecodedWordReadsBackFieldByField)
{
    const ToolRun result = runProgram({"--decode", "--json", "80D7", fixture("radio.bas")});
    ASSERT_EQ(result.code, 0) << result.err;
    const nlohmann::json document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["program"], "Tarnwick");
    EXPECT_EQ(document["module"], "RFM12B");
    const nlohmann::json& entries = document["entries"];
    // There are three entries: the argument 80D7, then 80D7 and C611 from radio.bas.
    ASSERT_EQ(entries.size(), 3u);

    const nlohmann::json& configuration = entries[0];
    // A word given as an argument has a null place, while a word from source carries "file:line".
    EXPECT_TRUE(configuration["place"].is_null());
    EXPECT_EQ(configuration["word"], "80D7");
    EXPECT_EQ(configuration["command"], "Configuration");
    // Traced example: the low byte of 80D7 is D7, binary 1101 0111. Bit 7 gives el=1, bit 6 gives
    // ef=1, bits 5–4 give b=01, and bits 3–0 give x=0111=7.
    const nlohmann::json expectedFields = nlohmann::json::parse(R"([
        {"name": "el", "description": "Enable TX register", "value": 1, "unit": null, "bits": "1", "lsb": 7, "width": 1},
        {"name": "ef", "description": "Enable RX FIFO buffer", "value": 1, "unit": null, "bits": "1", "lsb": 6, "width": 1},
        {"name": "b", "description": "Band select", "value": 1, "unit": null, "bits": "01", "lsb": 4, "width": 2},
        {"name": "x", "description": "Crystal load capacitor", "value": 7, "unit": null, "bits": "0111", "lsb": 0, "width": 4}
    ])");
    EXPECT_EQ(configuration["fields"], expectedFields);
    EXPECT_EQ(configuration["values"], nlohmann::json::array());
    // 31 characters is exactly the header line without its newline, so only the header of the
    // listing is compared.
    EXPECT_EQ(configuration["listing"].get<std::string>().substr(0, 31), ";RFM12B - Configuration Command");

    const nlohmann::json& datarate = entries[2];
    EXPECT_EQ(datarate["place"], fixture("radio.bas") + ":2");
    EXPECT_EQ(datarate["word"], "C611");
    ASSERT_EQ(datarate["values"].size(), 1u);
    EXPECT_EQ(datarate["values"][0]["name"], "Bitrate");
    EXPECT_EQ(datarate["values"][0]["unit"], "kbps");
    EXPECT_NEAR(datarate["values"][0]["value"].get<double>(), 19.157, 0.001);
    EXPECT_EQ(datarate["fields"][1]["name"], "r");
    EXPECT_EQ(datarate["fields"][1]["value"], 0x11);
    // The bits string is padded to the field's width: r=0x11 is 17, written in 7 bits as 0010001.
    EXPECT_EQ(datarate["fields"][1]["bits"], "0010001");
}

// The entries and the notes go out one at a time, as they come; the document
// is still the one that dumping it whole writes, also without entries or
// notes.
TEST(Json, AnEntryAtATimeMakesTheDocumentThatADumpMakes)
{
    // These runs cover a mix of valid, invalid and non-command arguments, source with notes, input
    // that holds no word, empty input, and a listing. Together they check the streamed document
    // against a whole dump both with and without entries or notes.
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"--decode", "--json", "80D7", "zz", "2DD4", fixture("radio.bas")}, ""},
        {{"--decode", "--json"}, "x(0xC623);\nx(0xC608);\nx(0x2DD4);\n"},
        {{"--decode", "--json"}, "zz\n"},
        {{"--decode", "--json"}, ""},
        {{"--listing", "--json"}, ""},
    };
    for (const auto& [arguments, input] : runs) {
        SCOPED_TRACE(::testing::PrintToString(arguments) + " " + input);
        const ToolRun result = runProgram(arguments, input);
        const nlohmann::json document = nlohmann::json::parse(result.out);
        // Parsing the output and dumping it again with indent 2 plus a newline must reproduce the
        // text exactly. This shows that writing entries one at a time gives the same bytes as
        // dumping the whole document.
        EXPECT_EQ(result.out, document.dump(2) + "\n");
    }
    // The first run is repeated to read its notes. Of its two notes, the second belongs to the
    // argument 2DD4.
    const nlohmann::json notes = nlohmann::json::parse(runProgram(runs[0].first).out)["notes"];
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1]["place"], "2DD4");
    EXPECT_EQ(notes[1]["text"], "Invalid command !");
}

TEST(Json, TheSoftwareResetIsACommandWithoutFields)
{
    const ToolRun result = runProgram({"--decode", "--json"}, "x(0xFE00);\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const nlohmann::json entries = nlohmann::json::parse(result.out)["entries"];
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["place"], "stdin:1");
    EXPECT_EQ(entries[0]["word"], "FE00");
    EXPECT_EQ(entries[0]["command"], "Software Reset");
    // A command without fields still carries fields and values as empty arrays, not as missing
    // keys.
    EXPECT_EQ(entries[0]["fields"], nlohmann::json::array());
    EXPECT_EQ(entries[0]["values"], nlohmann::json::array());
    // Its listing holds only the header line, the word and the closing blank line.
    EXPECT_EQ(entries[0]["listing"], ";RFM12B - Software Reset Command\nFE00\n\n");
}

TEST(Json, ListingAndDiffAreOneDocumentEach)
{
    const ToolRun listing = runProgram({"--listing", "--json"});
    ASSERT_EQ(listing.code, 0);
    const nlohmann::json pages = nlohmann::json::parse(listing.out)["entries"];
    // With no settings given, the listing holds one entry per page of the profile table, in table
    // order, each named by the page caption.
    ASSERT_EQ(pages.size(), rfm12bProfile().table.size());
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(pages[page]["command"], rfm12bProfile().table[page].caption);

    Folder folder;
    const std::string fast = folder.write("fast.cfg", "Tarnwick - Config\r\n~Datarate:C608\r\n");
    const std::string slow = folder.write("slow.cfg", "Tarnwick - Config\r\n~Datarate:C623\r\n");
    const ToolRun differ = runProgram({"--diff", "--json", fast, slow});
    EXPECT_EQ(differ.code, 1);
    const nlohmann::json document = nlohmann::json::parse(differ.out);
    EXPECT_EQ(document["same"], false);
    ASSERT_EQ(document["changes"].size(), 1u);
    const nlohmann::json& change = document["changes"][0];
    EXPECT_EQ(change["command"], "Datarate");
    EXPECT_EQ(change["from"], "C608");
    EXPECT_EQ(change["to"], "C623");
    EXPECT_NEAR(change["values"][0]["from"].get<double>(), 38.314, 0.001);
    EXPECT_NEAR(change["values"][0]["to"].get<double>(), 9.579, 0.001);
    // r is the low 7 bits: 0x08 is 8 in C608, and 0x23 is 35 in C623.
    EXPECT_EQ(change["fields"], nlohmann::json::parse(R"([{"name": "r", "description": "", "from": 8, "to": 35, "lsb": 0, "width": 7}])"));

    const ToolRun same = runProgram({"--diff", "--json", fast, fast});
    // Identical files give exit code 0 and "same": true. Any difference gives 1.
    EXPECT_EQ(same.code, 0);
    EXPECT_EQ(nlohmann::json::parse(same.out)["same"], true);
}

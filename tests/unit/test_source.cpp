// Command words found in firmware source: the literal forms of each language,
// what comments and strings hide, and the notes on what a comment states.

#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"
#include "sourcewords.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace {

using Words = std::vector<std::pair<int, CommandWord>>; // line, word

Words found(std::string_view text)
{
    Words words;
    for (const SourceWords::Found& f : SourceWords::find(text))
        words.emplace_back(f.line, f.word);
    return words;
}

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
        {"x = 0xC623;\n", Language::Assembler}, // no comment at all: ; ends nothing that holds a word
    };
    for (const auto& [text, language] : cases)
        EXPECT_EQ(SourceWords::languageOf(text), language) << text;
}

// The fixtures of tests/terminal/fixtures, decoded by each program.
struct ProgramCase {
    const ChipProfile& (*profile)();
    const char* fixture;
    std::string out; // with --no-comments
    std::string err;
    int code;
};

std::string fixture(const char* name)
{
    return std::string(RFM_FIXTURES) + "/" + name;
}

TEST(SourceWords, EachProgramTakesItsOwnCommandsAndSkipsTheRest)
{
    const std::string c = fixture("radio.c");
    const std::string asm_ = fixture("radio.asm");
    const std::string bas = fixture("radio.bas");
    const ProgramCase cases[] = {
        {rfm12bProfile, "radio.c", "C606\n\n80D7\n\nA620\n\nC623\n\n82D9\n\nA640\n\nA7D0\n\n",
            c + ":4: comment says 57.6 kbps, C606 gives 49.261 kbps (nearest word C605: 57.471 kbps)\n" + c
                + ":5: 00FF is not an RFM12B command\n" + c + ":10: 2DD4 is not an RFM12B command\n" + c
                + ":11: replaces the Datarate word of line 4\n" + c + ":20: replaces the Frequency word of line 9\n" + c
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
    const StdinCase cases[] = {
        {"C source on standard input", {"--decode", "--short-comments"}, "x = 0xC623; // 9.6 kbps, within a step\n",
            ";stdin:1\n;RFM12B - Datarate Command\nC623\n\n", "", 0},
        {"source without a command word", {"--decode"}, "int x = 1;\n", "", "stdin: no RFM12B command word found\n", 1},
        {"only words that are no commands", {"--decode"}, "x = 0x2DD4;\n", "",
            "stdin:1: 2DD4 is not an RFM12B command\nstdin: no RFM12B command word found\n", 1},
        {"a plain list of words stays one", {"--decode", "--no-comments"}, "0xC623 80D7h\n", "C623\n\n80D7\n\n", "", 0},
        {"place lines take the prefix; words given as arguments have none",
            {"--decode", "--short-comments", "--prefix", "// ", "8208", bas}, "",
            "// RFM12B - Power Management Command\n8208\n\n// " + bas + ":2\n// RFM12B - Configuration Command\n80D7\n\n// "
                + bas + ":2\n// RFM12B - Datarate Command\nC611\n\n",
            "", 0},
        {"a source file that cannot be read", {"--decode", std::string(RFM_FIXTURES)}, "", "",
            std::string(RFM_FIXTURES) + ": The file could not be read: it is not a regular file. It was left as it is.\n", 1},
    };
    for (const StdinCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(rfm12bProfile(), c.arguments, in, out, err, ""), c.code);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

} // namespace

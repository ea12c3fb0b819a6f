// The table of modes and options drives these cases: every option with every
// mode, for the programs and for rfm-words. An option is taken with the modes
// it goes with and refused, naming them, with every other mode.

#include "options.h"
#include "programs.h"
#include "rfm12bprofile.h"
#include "terminal.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Terminal;

namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun runFront(Front front, const std::vector<std::string>& arguments, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = front == Front::Program
        ? Terminal::run(rfm12bProfile(), arguments, in, out, err, SettingsPlace{}, false, &pairPartners())
        : Terminal::runTool(pairPartners(), arguments, in, out, err, false, "test");
    return {code, out.str(), err.str()};
}

// A value that each option that takes one accepts.
std::string validValue(const OptionRow& row, const std::string& setup)
{
    if (row.number != nullptr || row.wholeNumber != nullptr)
        return "1";
    if (row.value == &Options::pair)
        return "Quessel:" + setup;
    if (row.value == &Options::module)
        return "rfm12b";
    if (row.value == &Options::format)
        return "hex";
    if (row.value == &Options::lines)
        return "1-20";
    return "x";
}

// The arguments that choose `mode` with what it needs, the settings file
// `settings` named: "--pair Quessel:tx.cfg", "pair --module Tarnwick --with ...".
std::vector<std::string> modeArguments(Front front, const ModeRow& mode, const std::string& setup,
    const std::string& source, const std::string& settings)
{
    std::vector<std::string> arguments;
    if (front == Front::Program) {
        arguments.push_back(mode.option);
        if (mode.optionTakesValue)
            arguments.push_back("Quessel:" + setup);
    } else {
        arguments = {mode.command, "--module", "Tarnwick"};
        if (mode.mode == Mode::Pair)
            arguments.insert(arguments.end(), {"--with", "Quessel:" + setup});
    }
    arguments.insert(arguments.end(), {"--settings", settings});
    if (mode.mode == Mode::Decode)
        arguments.push_back("C623");
    if (mode.mode == Mode::Diff)
        arguments.insert(arguments.end(), {setup, source});
    if (mode.mode == Mode::Import)
        arguments.push_back(source);
    return arguments;
}

std::vector<const ModeRow*> modesOf(Front front)
{
    std::vector<const ModeRow*> modes;
    for (const ModeRow& row : modeTable())
        if (front == Front::Words || row.option != nullptr)
            modes.push_back(&row);
    return modes;
}

} // namespace

TEST(OptionTable, EveryOptionIsTakenWithItsModesAndRefusedWithTheOthers)
{
    const ScratchFolder folder("options-test-");
    const std::string setup = folder.write("tx.cfg", "Quessel - Config\r\n~Datarate:C823\r\n");
    const std::string source = std::string(RFM_FIXTURES) + "/radio.c";
    int refused = 0;
    for (const Front front : {Front::Program, Front::Words}) {
        const std::string name = front == Front::Program ? "Tarnwick" : "rfm-words";
        for (const ModeRow* mode : modesOf(front)) {
            for (const OptionRow& row : optionTable()) {
                // What every call names already, and what wins over any mode.
                if (!takes(row, front) || row.takenFirst() || row.section == Section::General
                    || (front == Front::Words && (row.value == &Options::module || row.value == &Options::pair)))
                    continue;
                const std::string settings = folder.write("rx.cfg", "Tarnwick - Config\r\n~Datarate:C623\r\n");
                std::vector<std::string> arguments = modeArguments(front, *mode, setup, source, settings);
                arguments.push_back(row.name);
                if (row.takesValue())
                    arguments.push_back(validValue(row, setup));
                SCOPED_TRACE(::testing::PrintToString(arguments));
                const ToolRun outcome = runFront(front, arguments);
                const bool goes = row.goesWith.empty()
                    || std::find(row.goesWith.begin(), row.goesWith.end(), mode->mode) != row.goesWith.end();
                if (goes) {
                    EXPECT_NE(outcome.code, kBadArguments) << outcome.err;
                    EXPECT_EQ(outcome.err.find("Try '"), std::string::npos) << outcome.err;
                    continue;
                }
                ++refused;
                EXPECT_EQ(outcome.code, kBadArguments);
                EXPECT_EQ(outcome.out, "");
                const std::string said = name + ": " + row.name + " goes with ";
                ASSERT_EQ(outcome.err.rfind(said, 0), 0u) << outcome.err;
                const std::string modes = outcome.err.substr(said.size(), outcome.err.find('\n') - said.size());
                for (const Mode each : row.goesWith)
                    EXPECT_NE(modes.find(modeName(each, front)), std::string::npos) << modes;
                EXPECT_EQ(modes.find(modeName(mode->mode, front)), std::string::npos) << modes;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(OptionTable, TwoModesAtOnceAreNamedInTheTablesOrder)
{
    const ScratchFolder folder("options-test-");
    const std::string setup = folder.write("tx.cfg", "Quessel - Config\r\n");
    const std::vector<const ModeRow*> modes = modesOf(Front::Program);
    for (std::size_t a = 0; a < modes.size(); ++a) {
        for (std::size_t b = 0; b < modes.size(); ++b) {
            if (a == b)
                continue;
            std::vector<std::string> arguments = modeArguments(Front::Program, *modes[b], setup, setup, setup);
            const std::vector<std::string> other = modeArguments(Front::Program, *modes[a], setup, setup, setup);
            arguments.insert(arguments.end(), other.begin(), other.begin() + (modes[a]->optionTakesValue ? 2 : 1));
            SCOPED_TRACE(::testing::PrintToString(arguments));
            const ToolRun outcome = runFront(Front::Program, arguments);
            const std::size_t first = std::min(a, b);
            const std::size_t second = std::max(a, b);
            EXPECT_EQ(outcome.code, kBadArguments);
            EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), std::string("Tarnwick: ") + modes[first]->option
                    + " and " + modes[second]->option + " cannot be used together");
        }
    }
}

// rfm-words names the mode first and the module by either name.
TEST(OptionTable, ToolCommandsAndModules)
{
    struct ToolCase {
        const char* name;
        std::vector<std::string> arguments;
        int code;
        std::string start; // of standard output, or of standard error when the code is 2
    };
    const ToolCase cases[] = {
        {"module name", {"decode", "--module", "rfm12b", "--no-comments", "C623"}, 0, "C623\n"},
        {"program name in any case", {"decode", "--module", "tARNWICK", "--no-comments", "C623"}, 0, "C623\n"},
        {"another module reads the word as its own", {"decode", "--module=rfm01", "--no-comments", "C623"}, 0, "C623\n"},
        {"no such module", {"decode", "--module", "rfm99", "C623"}, 2,
            "rfm-words: no module 'rfm99' (one of rfm01, rfm02, rfm12, rfm12b)\n"
            "Try 'rfm-words decode --help' for more information.\n"},
        {"no module, words", {"decode", "C623"}, 2,
            "rfm-words: decode needs --module MODULE (one of rfm01, rfm02, rfm12, rfm12b)\n"},
        {"no module, source: the modules its words fit", {"decode", std::string(RFM_FIXTURES) + "/radio.asm"}, 2,
            "rfm-words: decode needs --module MODULE (one of rfm01, rfm02, rfm12, rfm12b); the words of "
                + std::string(RFM_FIXTURES) + "/radio.asm fit rfm12b (5 of 5)\n"},
        {"no command", {"--module", "rfm12b"}, 2, "rfm-words: say what to do: decode, listing, diff, import, pair, "
                                                  "summary, export or modules\n"},
        {"an unknown command", {"decoder", "C623"}, 2, "rfm-words: no command 'decoder' (one of decode, listing,"},
        {"a program's mode option", {"decode", "--module", "rfm12b", "--listing"}, 2,
            "rfm-words: unknown option '--listing'\n"},
        {"pair without the other side", {"pair", "--module", "rfm12b"}, 2,
            "rfm-words: pair needs --with MODULE:SETUP, the other side\n"},
        {"import without a settings file", {"import", "--module", "rfm12b", "x.c"}, 2,
            "rfm-words: import needs --settings FILE, the settings file to write into\n"},
        {"an unknown format", {"export", "--module", "rfm12b", "--format", "cobol"}, 2,
            "rfm-words: --format is one of c, defines, bascom, pic or hex (found 'cobol')\n"},
        {"two setups to export", {"export", "--module", "rfm12b", "a.cfg", "b.cfg"}, 2,
            "rfm-words: export takes one setup at most (found 2)\n"},
        {"modules", {"modules"}, 0, "rfm01   Orvanne\nrfm02   Quessel\nrfm12   Pellinor\nrfm12b  Tarnwick\n"},
        {"version", {"--version"}, 0, "rfm-words test\n"},
        {"a command's help names its usage", {"pair", "--help"}, 0, "Usage: rfm-words pair --module MODULE [SETUP...] --with"},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun outcome = runFront(Front::Words, c.arguments);
        EXPECT_EQ(outcome.code, c.code) << outcome.err;
        const std::string& text = c.code == kBadArguments ? outcome.err : outcome.out;
        EXPECT_EQ(text.substr(0, c.start.size()), c.start);
    }
    // Source piped in is looked at for the hint too; a plain list of words is not source.
    // CC77 is the RFM12B's PLL command and the RFM01's Low Duty-Cycle command; the RFM12 has neither.
    EXPECT_EQ(runFront(Front::Words, {"decode"}, "x = 0x80D7; // band\ny = 0xCC77;\n").err,
        "rfm-words: decode needs --module MODULE (one of rfm01, rfm02, rfm12, rfm12b); the words of stdin fit "
        "rfm01, rfm12b (2 of 2)\nTry 'rfm-words decode --help' for more information.\n");
    EXPECT_EQ(runFront(Front::Words, {"decode"}, "80D7 C623\n").err,
        "rfm-words: decode needs --module MODULE (one of rfm01, rfm02, rfm12, rfm12b)\n"
        "Try 'rfm-words decode --help' for more information.\n");
}

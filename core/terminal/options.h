#pragma once

#include "outcome.h"
#include "pairing.h"

#include <optional>
#include <string>
#include <vector>

namespace Terminal {

// What the command line asks for. The programs choose it with an option
// (--decode), rfm-words with its first argument (decode).
enum class Mode { None, Decode, Listing, Diff, Import, Pair, Summary, Export, Modules };

// Who reads the arguments: one of the four programs, whose setup is its own
// settings file, or rfm-words, which serves every module.
enum class Front { Program, Words };

struct Options {
    Front front = Front::Program;
    Mode mode = Mode::None;
    bool help = false;
    bool version = false;
    bool pic = false;
    bool noComments = false;
    bool shortComments = false;
    bool crlf = false;
    std::optional<std::string> prefix;
    std::optional<std::string> pair; // PROGRAM:FILE
    std::optional<std::string> ppm;
    std::optional<std::string> runLength;
    PairCheck::Options pairOptions;
    bool strict = false; // a tight pair check row counts as a warning
    bool dryRun = false;
    bool force = false;
    bool json = false;
    std::optional<std::string> module; // rfm-words: the module, by its name or its program's
    std::optional<std::string> format; // rfm-words export: c, defines, bascom, pic or hex
    std::optional<std::string> function; // source: read only this function's body
    std::optional<std::string> lines;    // source: read only lines A-B
    std::vector<std::string> words;    // the arguments that are not options: words, files, setups
    bool inputIsTerminal = false;      // standard input is typed at a terminal
};

// --- The table of modes and options ---------------------------------------
// Every option is written here once; the parser, the help texts, the man
// page's option list and the errors of an option given with the wrong mode
// are all made from these rows.

// One entry of a help text: the option as written ("--prefix TEXT") and what
// it does, in lines of at most 60 characters.
struct HelpEntry {
    const char* label;
    const char* text;
};

// What a mode takes besides options.
enum class Words { Any, None, Two, Some, AtMostOne };

struct ModeRow {
    Mode mode;
    const char* option;  // how a program chooses it: "--decode"; nullptr: rfm-words only
    const char* command; // how rfm-words chooses it: "decode"
    bool optionTakesValue; // "--pair PROGRAM:SETUP"
    Words words;     // in the programs
    Words toolWords; // in rfm-words
    const char* wordsError; // told when the words do not fit (Two, Some), after the mode's name
    std::vector<const char*> usage;      // the lines of "Usage:", after the program's name
    std::vector<const char*> toolUsage;  // the same after "rfm-words"
    std::vector<HelpEntry> help;         // in the programs' --help
    std::vector<HelpEntry> wordsHelp;    // in rfm-words' help, where it differs
    const char* summary;                 // one line in rfm-words --help
};

enum class Section { Modes, Output, General };

inline constexpr unsigned kProgramFront = 1;
inline constexpr unsigned kWordsFront = 2;
inline constexpr unsigned kBothFronts = kProgramFront | kWordsFront;

// Written with designated initializers; what a row leaves out is empty.
struct OptionRow {
    const char* name = nullptr;  // "--pic"
    const char* alias = nullptr; // "-h"
    bool Options::*flag = nullptr;                        // where a flag goes
    std::optional<std::string> Options::*value = nullptr; // where a value goes
    std::vector<Mode> goesWith{};                         // empty: any mode
    unsigned fronts = kBothFronts;
    Section section = Section::Output;
    HelpEntry help{};
    const char* wordsText = nullptr; // rfm-words' own help text, where it differs
    const char* notWith = nullptr;   // an option that cannot be given with this one
    // A number option: its unit, its least and largest values and where it
    // goes (a decimal number, or a whole one).
    const char* unit = nullptr;
    double least = 0;
    double most = 0;
    double PairCheck::Options::*number = nullptr;
    int PairCheck::Options::*wholeNumber = nullptr;

    bool takesValue() const { return value != nullptr; }
    // Read before the others, by takeSettingsOption; not for the parser.
    bool takenFirst() const { return flag == nullptr && value == nullptr; }
};

const std::vector<ModeRow>& modeTable();
const std::vector<OptionRow>& optionTable();
const ModeRow& modeRow(Mode mode);

// Whether `front` takes the option.
bool takes(const OptionRow& row, Front front);
// The name of a mode as `front` writes it: "--decode" or "decode".
std::string modeName(Mode mode, Front front);

// The mode that rfm-words' first argument names ("decode"), Mode::None for
// none.
Mode modeCalled(const std::string& command);

// Reads the arguments into `options` (whose front is set): gives the options
// read, or the first error with the status of wrong arguments. Help and
// version win over an error: with either, the options read so far are given.
// For rfm-words the first argument names the mode.
Outcome<Options> parseArguments(std::vector<std::string> arguments, Options options);

} // namespace Terminal

#include "options.h"

#include "terminal.h"

#include <memory>
#include <string_view>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

const std::vector<ModeRow>& modeTable()
{
    // In the order an error names two of them.
    static const std::vector<ModeRow> table{
        {Mode::Decode, "--decode", "decode", false, Words::Any, Words::Any, nullptr,
            {"--decode [WORD...] [OPTION...]", "--decode FILE... [OPTION...]"},
            {"--module MODULE [WORD...] [OPTION...]", "[--module MODULE] FILE... [OPTION...]"},
            {{"--decode WORD...",
                 "For each command word, the listing entry that the window writes\n"
                 "after recognizing it with Fill In and pressing Generate !\n"
                 "A word is one to four hex digits, also written 0xC623 or C623h.\n"
                 "Without WORD, words are read from standard input; words are\n"
                 "separated by blanks, tabs, commas or line ends."},
                {"--decode FILE...",
                    "The command words that the firmware source FILE writes, each\n"
                    "entry after a comment line with its place (FILE:LINE). Piped\n"
                    "standard input that holds any of ; / ( = # ' $ & or MOVLW is\n"
                    "read as source too, its place stdin:LINE. Found are words\n"
                    "of four hex digits written 0xC623 (with U and L suffixes),\n"
                    "C623h, 0C623h, $C623 or &HC623, and MOVLW of the high byte\n"
                    "followed by MOVLW of the low byte on the next instruction.\n"
                    "Words in comments are left out: a file with //, /*,\n"
                    "#include, #define or ); has C comments; else one with\n"
                    "lines that start with ' or REM, or with &H, has BASIC\n"
                    "comments; else ; starts a comment.\n"
                    "A word of no command, a later word of a command that\n"
                    "replaces an earlier one, and a comment on the word's line\n"
                    "that states a value (kbps, MHz, V, ...) more than a step\n"
                    "away from the word's are told on standard error."}},
            {},
            "each command word as the listing entry that the window writes"},
        {Mode::Listing, "--listing", "listing", false, Words::None, Words::None, nullptr, {"--listing [OPTION...]"},
            {"--module MODULE [OPTION...]"},
            {{"--listing", "The entry of every command page, in page order."}}, {},
            "the entry of every command page, in page order"},
        {Mode::Diff, "--diff", "diff", false, Words::Two, Words::Two, "compares two setups, settings or source files",
            {"--diff SETUP SETUP [--json]"}, {"--module MODULE SETUP SETUP [--json]"},
            {{"--diff A B",
                "What differs between two setups, command by command in page\n"
                "order: the values the page shows, else the bit fields. A\n"
                "setup is a settings file or a source FILE (- for standard\n"
                "input); a command that a source does not write keeps its\n"
                "power-on word. Exit status 0 when they are the same, 1 when\n"
                "they differ, 2 when one cannot be read."}},
            {}, "what differs between two setups, command by command"},
        {Mode::Import, "--import", "import", false, Words::Some, Words::Some, "needs a source file (- for standard input)",
            {"--import FILE... [--dry-run] [--force]"},
            {"--module MODULE --settings FILE SOURCE... [--dry-run] [--force]"},
            {{"--import FILE...",
                "Writes the last word of each command that the source FILEs\n"
                "write into the settings file, as the window saves it (the\n"
                "other lines stay), after printing what changes; the window\n"
                "opens with them. Nothing is asked. A command that another\n"
                "program changed in the file since the import read it keeps\n"
                "the file's word, and the exit status is 1."}},
            {{"import SOURCE...",
                "Writes the last word of each command that the source files\n"
                "write into the settings file that --settings names, as the\n"
                "window saves it (the other lines stay), after printing what\n"
                "changes. Nothing is asked. A command that another program\n"
                "changed in the file since the import read it keeps the\n"
                "file's word, and the exit status is 1."}},
            "the words of source files into a settings file"},
        {Mode::Pair, "--pair", "pair", true, Words::Any, Words::Any, nullptr,
            {"--pair PROGRAM:SETUP [OURS...] [--ppm N] [--run-length N] [--strict] [--json]"},
            {"--module MODULE [SETUP...] --with MODULE:SETUP [--ppm N] [--run-length N] [--strict] [--json]"},
            {{"--pair PROGRAM:SETUP [OURS...]",
                "Whether this setup and the setup of another module can\n"
                "talk. PROGRAM is one of:\n"
                "@PROGRAMS@.\n"
                "SETUP is its settings file or source FILE (- for standard\n"
                "input). This side is the settings file, or the settings\n"
                "files and source files OURS laid over the power-on words\n"
                "in their order (Tarnwick --pair Tarnwick:node.c base.c).\n"
                "Each direction in which one sends and the other receives\n"
                "gets a line of what each side does on air, then rows of\n"
                "checks: band and centre frequency, offset against\n"
                "deviation, receiver bandwidth, bit rate, deviation against\n"
                "bit rate, sync pattern; each with where its rule comes\n"
                "from (data sheet or heuristic), both values, the formula\n"
                "with the numbers put in, and OK, TIGHT (works with little\n"
                "margin) or WARNING. Exit status 0 when no row warns, 1\n"
                "when one does, 2 when a setup cannot be read or no\n"
                "direction can carry data."}},
            {{"pair [SETUP...]",
                "Whether SETUP (settings files and source files laid over\n"
                "the power-on words in their order; else the settings file,\n"
                "else the power-on words) and the setup that --with names\n"
                "can talk. Each direction in which one sends and the other\n"
                "receives gets a line of what each side does on air, then\n"
                "rows of checks: band and centre frequency, offset against\n"
                "deviation, receiver bandwidth, bit rate, deviation against\n"
                "bit rate, sync pattern; each with where its rule comes\n"
                "from (data sheet or heuristic), both values, the formula\n"
                "with the numbers put in, and OK, TIGHT or WARNING. Exit\n"
                "status 0 when no row warns, 1 when one does, 2 when a\n"
                "setup cannot be read or no direction can carry data."}},
            "whether the setups of two modules can talk"},
        {Mode::Summary, nullptr, "summary", false, Words::None, Words::AtMostOne, nullptr, {},
            {"--module MODULE [SETUP]"}, {},
            {{"summary [SETUP]",
                "One line: the module and the values that its command pages\n"
                "show, page by page, for SETUP (a settings file or a source\n"
                "file, - for standard input), else the settings file, else\n"
                "the power-on words."}},
            "the one-line summary of a setup"},
        {Mode::Export, nullptr, "export", false, Words::None, Words::AtMostOne, nullptr, {},
            {"--module MODULE [SETUP] [--format c|defines|bascom|pic|hex]"}, {},
            {{"export [SETUP]",
                "The words of every command of SETUP (a settings file or a\n"
                "source file, - for standard input; else the settings file,\n"
                "else the power-on words) for firmware, in page order."}},
            "a setup's words for firmware source"},
        {Mode::Modules, nullptr, "modules", false, Words::None, Words::None, nullptr, {}, {""}, {},
            {{"modules", "The modules this tool knows, each with its program."}}, "the modules this tool knows"},
    };
    return table;
}

const std::vector<OptionRow>& optionTable()
{
    // The order in which a wrong mode is found, and within each part of the
    // help the order of its lines.
    using M = Mode;
    using O = Options;
    static const std::vector<OptionRow> table{
        {.name = "--dry-run", .flag = &O::dryRun, .goesWith = {M::Import}, .section = Section::Modes,
            .help = {"--dry-run", "With --import: only print what would change."}},
        {.name = "--force", .flag = &O::force, .goesWith = {M::Import}, .section = Section::Modes,
            .help = {"--force",
                "With --import: write the imported words over such changes,\n"
                "and write words that the source builds at run time, defines\n"
                "that no code writes and words the window would change."}},
        {.name = "--json", .flag = &O::json, .goesWith = {M::Decode, M::Listing, M::Diff, M::Pair},
            .section = Section::Modes,
            .help = {"--json",
                "With --decode, --listing, --diff or --pair: one JSON\n"
                "document with each word's command and fields (name, value,\n"
                "unit, bits), or each pair check's rows."}},
        {.name = "--function", .value = &O::function,
            .goesWith = {M::Decode, M::Diff, M::Import, M::Pair, M::Summary, M::Export}, .section = Section::Modes,
            .help = {"--function NAME", "Read only the body of the function NAME of each source file."}},
        {.name = "--lines", .value = &O::lines,
            .goesWith = {M::Decode, M::Diff, M::Import, M::Pair, M::Summary, M::Export}, .section = Section::Modes,
            .help = {"--lines A-B", "Read only lines A to B of each source file."}},
        {.name = "--with", .value = &O::pair, .goesWith = {M::Pair}, .fronts = kWordsFront, .section = Section::Modes,
            .help = {"--with MODULE:SETUP",
                "The other side: its module (or program) and its settings\n"
                "file or source file (- for standard input)."}},
        {.name = "--ppm", .value = &O::ppm, .goesWith = {M::Pair}, .section = Section::Modes,
            .help = {"--ppm N", "With --pair: each crystal's tolerance in ppm (default 10)."}, .unit = "ppm",
            .most = 1000, .number = &PairCheck::Options::ppm},
        {.name = "--run-length", .value = &O::runLength, .goesWith = {M::Pair}, .section = Section::Modes,
            .help = {"--run-length N",
                "With --pair: the longest run of equal bits in the data\n"
                "(default 8), which sets the bit rate tolerance."},
            .unit = "bits", .least = 1, .most = 255, .wholeNumber = &PairCheck::Options::runLength},
        {.name = "--strict", .flag = &O::strict, .goesWith = {M::Pair}, .section = Section::Modes,
            .help = {"--strict", "With --pair: a TIGHT row counts as a warning."}},
        {.name = "--format", .value = &O::format, .goesWith = {M::Export}, .fronts = kWordsFront,
            .section = Section::Modes,
            .help = {"--format FORMAT",
                "c: a C array of uint16_t, one comment a word; defines:\n"
                "#define lines; bascom: BASIC Data lines; pic: the PIC\n"
                "listing; hex: the bare words, one a line (default c)."}},
        {.name = "--module", .value = &O::module, .fronts = kWordsFront, .section = Section::Modes,
            .help = {"--module MODULE", "rfm12b, rfm12, rfm01 or rfm02, or its program's name."}},
        {.name = "--pic", .flag = &O::pic, .help = {"--pic", "Two PIC assembler MOVLW lines instead of the hex word."}},
        {.name = "--no-comments", .flag = &O::noComments, .help = {"--no-comments", "No comment lines."}},
        {.name = "--short-comments", .flag = &O::shortComments,
            .help = {"--short-comments", "Only the header comment line of each entry."}, .notWith = "--no-comments"},
        {.name = "--prefix", .value = &O::prefix,
            .help = {"--prefix TEXT", "Start comment lines with TEXT (--prefix \"\" for none)."}},
        {.name = "--crlf", .flag = &O::crlf, .help = {"--crlf", "End lines with CR LF instead of LF."}},
        // Taken out of the arguments before they are parsed (takeSettingsOption).
        {.name = "--settings",
            .help = {"--settings FILE",
                "Use FILE as the settings file instead of the program's own,\n"
                "here and in the window, which saves into FILE too."},
            .wordsText = "The settings file whose words and output options apply\n"
                         "(else none: the power-on words and the default options);\n"
                         "the one that import writes."},
        {.name = "--help", .alias = "-h", .flag = &O::help, .section = Section::General,
            .help = {"--help", "Show this text."}},
        {.name = "--version", .flag = &O::version, .section = Section::General,
            .help = {"--version", "Show the program's name and version."}},
    };
    return table;
}

const ModeRow& modeRow(Mode mode)
{
    for (const ModeRow& row : modeTable())
        if (row.mode == mode)
            return row;
    return modeTable().front();
}

bool takes(const OptionRow& row, Front front)
{
    return (row.fronts & (front == Front::Program ? kProgramFront : kWordsFront)) != 0;
}

std::string modeName(Mode mode, Front front)
{
    const ModeRow& row = modeRow(mode);
    const char* name = front == Front::Program ? row.option : row.command;
    return name != nullptr ? name : "";
}

namespace {

// A number of the pair check: a plain decimal number from `least` to `most`
// ("20", "0.5"), without a point when `whole`; gives "" or the error.
std::string readPairNumber(const std::optional<std::string>& text, const char* option, const char* unit, double least,
    double most, bool whole, double& value)
{
    if (!text)
        return {};
    const std::string& digits = *text;
    const bool plain = !digits.empty() && digits.size() <= 16 && digits.front() != '.' && digits.back() != '.'
                       && std::count(digits.begin(), digits.end(), '.') <= (whole ? 0 : 1)
                       && std::all_of(digits.begin(), digits.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    if (plain) {
        const double read = std::strtod(digits.c_str(), nullptr);
        if (read >= least && read <= most) {
            value = read;
            return {};
        }
    }
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", least, most);
    return std::string(option) + " needs a " + (whole ? "whole " : "") + "number of " + unit + " from " + range
           + " (found '" + digits + "')";
}


// "--decode, --listing, --diff or --pair": the modes of `front`, written as
// it writes them.
std::string alternatives(const std::vector<Mode>& modes, Front front)
{
    std::vector<std::string> names;
    for (Mode mode : modes)
        if (std::string name = modeName(mode, front); !name.empty())
            names.push_back(std::move(name));
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

std::vector<Mode> allModes()
{
    std::vector<Mode> modes;
    for (const ModeRow& row : modeTable())
        modes.push_back(row.mode);
    return modes;
}

// The words that a mode takes, or the error of those given.
std::string checkWords(const ModeRow& row, const Options& options)
{
    const std::string name = modeName(row.mode, options.front);
    const std::vector<std::string>& words = options.words;
    switch (options.front == Front::Program ? row.words : row.toolWords) {
    case Words::Any:
        return {};
    case Words::None:
        return words.empty() ? std::string() : name + " takes no words (found '" + words.front() + "')";
    case Words::Two:
        return words.size() == 2 ? std::string()
                                 : name + ' ' + row.wordsError + " (found " + std::to_string(words.size()) + ")";
    case Words::Some:
        return !words.empty() ? std::string() : name + ' ' + row.wordsError;
    case Words::AtMostOne:
        return words.size() <= 1 ? std::string()
                                 : name + " takes one setup at most (found " + std::to_string(words.size()) + ")";
    }
    return {};
}

} // namespace


Mode modeCalled(const std::string& command)
{
    for (const ModeRow& row : modeTable())
        if (command == row.command)
            return row.mode;
    return Mode::None;
}

namespace {

// An option that the command line may name, in the order in which the
// options are taken in after the scan: the first one given twice is the one
// told.
struct Accepted {
    const char* name;            // "--json"
    const char* alias = nullptr; // "-h"
    bool* flag = nullptr;                     // a flag: set when given
    std::optional<std::string>* value = nullptr; // else: the value's place
    std::vector<std::string> values{};        // the values given, in order
    bool given = false;
};

// How the scan takes one argument: "--name[=value]", "-x[more]" (a letter
// that is not a digit: "-5" is a word), or a word. "--" ends the options;
// after it every argument is a word. A name starts with a character other
// than '-', '!', a blank or a line end, so "---x" and "-!" are words.
enum class Shape { Long, Short, Word };

bool startsName(char c)
{
    return c != '-' && c != '!' && c != ' ' && c != '\n';
}

Shape shapeOf(const std::string& argument)
{
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0 && startsName(argument[2]))
        return Shape::Long;
    if (argument.size() > 1 && argument[0] == '-' && startsName(argument[1])
        && !(argument[1] >= '0' && argument[1] <= '9'))
        return Shape::Short;
    return Shape::Word;
}

// parseArguments' reading: `options` gets what was read, also before an
// error; gives the first error, or "".
std::string readArguments(std::vector<std::string> arguments, Options& options)
{
    const Front front = options.front;
    // rfm-words is told the mode by its first argument.
    if (front == Front::Words && !arguments.empty() && arguments.front().rfind('-', 0) != 0) {
        options.mode = modeCalled(arguments.front());
        if (options.mode == Mode::None)
            return "no command '" + arguments.front() + "' (one of " + alternatives(allModes(), front) + ")";
        arguments.erase(arguments.begin());
    }
    const std::vector<ModeRow>& modes = modeTable();
    const auto modeOption = [&](const ModeRow& row) { return front == Front::Program && row.option != nullptr; };
    // The programs choose the mode with an option: a flag, or --pair with
    // the other side.
    std::unique_ptr<bool[]> chosen(new bool[modes.size()]());
    std::vector<Accepted> accepted;
    // Help and version first: they count even where the arguments are wrong.
    for (const OptionRow& row : optionTable())
        if (row.flag != nullptr && row.section == Section::General)
            accepted.push_back({row.name, row.alias, &(options.*row.flag)});
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modeOption(modes[i]) && !modes[i].optionTakesValue)
            accepted.push_back({modes[i].option, nullptr, &chosen[i]});
    for (const OptionRow& row : optionTable())
        if (row.flag != nullptr && row.section != Section::General && takes(row, front))
            accepted.push_back({row.name, nullptr, &(options.*row.flag)});
    for (const ModeRow& row : modes)
        if (modeOption(row) && row.optionTakesValue)
            accepted.push_back({row.option, nullptr, nullptr, &options.pair});
    for (const OptionRow& row : optionTable())
        if (row.value != nullptr && takes(row, front))
            accepted.push_back({row.name, nullptr, nullptr, &(options.*row.value)});

    // A flag takes no value: "--pic=1" is an error, not a way to set it.
    std::string flagError;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--" && flagError.empty(); ++i) {
        const std::string& argument = arguments[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos || argument.rfind("--", 0) != 0)
            continue;
        for (const Accepted& option : accepted)
            if (option.flag != nullptr && argument.compare(0, equals, option.name) == 0
                && std::strlen(option.name) == equals)
                flagError = "the option '" + argument.substr(0, equals) + "' takes no value";
    }
    // The scan: each argument is an option, a value or a word, in order. An
    // option that takes a value takes the next argument, whatever it is.
    std::string error;
    std::vector<std::string> unknown; // options of no row, in order
    std::string flagWithValue;        // the first flag given as --name=value
    bool wordsOnly = false;
    for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        std::string argument = arguments[i];
        // "-hx" is "-h" and then "-x": `again` takes what follows a letter.
        for (bool again = true; again;) {
            again = false;
            if (wordsOnly) {
                options.words.push_back(argument);
                break;
            }
            if (argument == "--") {
                wordsOnly = true;
                break;
            }
            const Shape shape = shapeOf(argument);
            if (shape == Shape::Word) {
                options.words.push_back(argument);
                break;
            }
            const auto equals = shape == Shape::Long ? argument.find('=') : std::string::npos;
            const std::string name = argument.substr(0, shape == Shape::Long ? equals : 2);
            const auto known = std::find_if(accepted.begin(), accepted.end(), [&](const Accepted& option) {
                return shape == Shape::Long ? name == option.name : option.alias != nullptr && name == option.alias;
            });
            if (known == accepted.end()) {
                unknown.push_back(argument);
                break;
            }
            known->given = true;
            if (known->flag != nullptr) {
                // Also after a "--" that an option took as its value.
                if (equals != std::string::npos && flagWithValue.empty())
                    flagWithValue = name;
                if (shape == Shape::Short && argument.size() > 2) {
                    argument.erase(1, 1);
                    again = true;
                }
                continue;
            }
            // "--prefix=" names an empty prefix; "--module=" takes the next
            // argument, as "--module" does.
            if (equals != std::string::npos && (equals + 1 < argument.size() || name == "--prefix"))
                known->values.push_back(argument.substr(equals + 1));
            else if (i + 1 < arguments.size())
                known->values.push_back(arguments[++i]);
            else
                error = name == "--prefix" ? "--prefix needs a value (--prefix \"\" for none)"
                                           : name + ": 1 required TEXT missing";
        }
    }
    if (error.empty() && !flagWithValue.empty())
        error = "the option '" + flagWithValue + "' takes no value";
    // What was given goes into the options, in the order of `accepted`.
    // Help and version count even where the scan stopped at an error.
    for (Accepted& option : accepted) {
        if (!option.given)
            continue;
        if (option.flag != nullptr) {
            *option.flag = true;
        } else if (error.empty() && option.values.size() > 1) {
            error = std::string(option.name) + ": At Most 1 required but received "
                    + std::to_string(option.values.size());
        } else if (error.empty()) {
            *option.value = option.values.front();
        }
    }
    if (!unknown.empty())
        error = "unknown option '" + unknown.front() + "'";
    if (!flagError.empty())
        error = flagError;
    if (!error.empty())
        return error;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const bool given = modes[i].optionTakesValue ? modeOption(modes[i]) && options.pair.has_value() : chosen[i];
        if (!given)
            continue;
        if (options.mode != Mode::None)
            return modeName(options.mode, front) + " and " + modes[i].option + " cannot be used together";
        options.mode = modes[i].mode;
    }
    const auto isSet = [&](const OptionRow& row) {
        return row.flag != nullptr ? options.*row.flag : row.value != nullptr && (options.*row.value).has_value();
    };
    for (const OptionRow& row : optionTable())
        if (row.notWith != nullptr && isSet(row))
            for (const OptionRow& other : optionTable())
                if (other.name == std::string_view(row.notWith) && isSet(other))
                    return std::string(row.notWith) + " and " + row.name + " cannot be used together";
    if (options.mode == Mode::None && !options.help && !options.version)
        return "say what to do: " + alternatives(allModes(), front);
    if (options.mode == Mode::None)
        return {};
    if (std::string wordsError = checkWords(modeRow(options.mode), options); !wordsError.empty())
        return wordsError;
    for (const OptionRow& row : optionTable())
        if (takes(row, front) && !row.goesWith.empty() && isSet(row)
            && std::find(row.goesWith.begin(), row.goesWith.end(), options.mode) == row.goesWith.end())
            return std::string(row.name) + " goes with " + alternatives(row.goesWith, front);
    for (const OptionRow& row : optionTable()) {
        if (row.number == nullptr && row.wholeNumber == nullptr)
            continue;
        const bool whole = row.wholeNumber != nullptr;
        double value = whole ? options.pairOptions.*row.wholeNumber : options.pairOptions.*row.number;
        if (std::string numberError = readPairNumber(options.*row.value, row.name, row.unit, row.least, row.most, whole, value);
            !numberError.empty())
            return numberError;
        if (whole)
            options.pairOptions.*row.wholeNumber = static_cast<int>(value);
        else
            options.pairOptions.*row.number = value;
    }
    return {};
}

} // namespace

Outcome<Options> parseArguments(std::vector<std::string> arguments, Options options)
{
    const std::string error = readArguments(std::move(arguments), options);
    if (!error.empty() && !options.help && !options.version)
        return Failure{error, kBadArguments};
    return options;
}

} // namespace Terminal

#include "terminal.h"

#include "chipprofile.h"
#include "firmwareexport.h"
#include "modes.h"
#include "pairing.h"
#include "session.h"
#include "setups.h"
#include "sourcewords.h"
#include "textencoding.h"
#include "words.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <ostream>
#include <sys/stat.h>

namespace Terminal {

namespace {

constexpr const char* kTool = "rfm-words";

using Programs = std::map<std::string, std::function<const ChipProfile&()>>;

// The programs by module, in the order of the modules' names.
std::vector<const ChipProfile*> profilesByModule(const Programs& programs)
{
    std::vector<const ChipProfile*> profiles;
    for (const auto& [name, profile] : programs)
        profiles.push_back(&profile());
    std::sort(profiles.begin(), profiles.end(),
        [](const ChipProfile* a, const ChipProfile* b) { return moduleKey(*a) < moduleKey(*b); });
    return profiles;
}

std::string moduleList(const Programs& programs)
{
    return joined(moduleKeys(programs, false));
}

// The program's profile is built only when its name or its module's is the
// one asked for: a call builds no more chips than it needs. The registry
// names each program's module; a program it does not name is asked.
const ChipProfile* findModule(const PairCheck::Partners& partners, const std::string& name)
{
    for (const auto& [program, profile] : partners.programs)
        if (equalIgnoringAsciiCase(program, name))
            return &profile();
    for (const auto& [program, profile] : partners.programs) {
        const auto module = partners.modules.find(program);
        if (equalIgnoringAsciiCase(module != partners.modules.end() ? module->second : moduleKey(profile()), name))
            return &profile();
    }
    return nullptr;
}

// The mode that the first argument names, as the parser takes it.
Mode modeCalledFirst(const std::vector<std::string>& arguments)
{
    return arguments.empty() || arguments.front().rfind('-', 0) == 0 ? Mode::None : modeCalled(arguments.front());
}

int toolError(Mode mode, const std::string& error, std::ostream& err)
{
    const std::string command = mode == Mode::None ? std::string() : ' ' + modeName(mode, Front::Words);
    err << kTool << ": " << error << "\n"
        << "Try '" << kTool << command << " --help' for more information.\n";
    return kBadArguments;
}

// Without --module: the modules that take the most of the words that the
// named source files (or source piped in) write as commands, as a hint
// ("; the words of radio.c fit rfm12b (9 of 11)"); "" when no argument is a
// source file.
std::string fittingModules(const Programs& programs, const Options& options, std::istream& in)
{
    std::vector<CommandWord> found;
    std::string names;
    std::vector<std::string> sources = options.words;
    if (sources.empty() && !options.inputIsTerminal)
        sources.emplace_back("-");
    for (const std::string& argument : sources) {
        struct stat info {};
        if (!hexDigits(Word{argument, false}).empty() || (argument != "-" && ::stat(argument.c_str(), &info) != 0))
            continue;
        const Outcome<SetupText> setup = readSetup(argument, in);
        if (!setup || isSettingsText(setup.value().text) || !SourceWords::looksLikeSource(setup.value().text))
            continue;
        SourceWords::forEach(setup.value().text, [&](const SourceWords::Found& candidate) { found.push_back(candidate.word); });
        names += (names.empty() ? "" : ", ") + setup.value().name;
    }
    if (names.empty())
        return {};
    std::string fit;
    std::ptrdiff_t most = 0;
    for (const ChipProfile* profile : profilesByModule(programs)) {
        RecordingPrompter prompter;
        NullClipboard clipboard;
        const Editor editor(*profile, prompter, clipboard, SettingsPlace{});
        const std::ptrdiff_t commands = std::count_if(
            found.begin(), found.end(), [&](CommandWord word) { return editor.commandOf(word) >= 0; });
        if (commands > most)
            fit.clear();
        if (commands >= most && commands > 0)
            fit += (fit.empty() ? "" : ", ") + moduleKey(*profile);
        most = std::max(most, commands);
    }
    if (fit.empty())
        return "; the words of " + names + " fit no module";
    return "; the words of " + names + " fit " + fit + " (" + std::to_string(most) + " of " + std::to_string(found.size()) + ")";
}

void writeToolHelp(const Options& options, const Programs& programs, std::ostream& out)
{
    const std::vector<ModeRow>& modes = modeTable();
    const std::string programList = joined(moduleKeys(programs, true));
    if (options.mode != Mode::None) {
        const ModeRow& row = modeRow(options.mode);
        const char* lead = "Usage: ";
        for (const char* usage : row.toolUsage) {
            out << lead << kTool << ' ' << row.command << (*usage != '\0' ? " " : "") << usage << '\n';
            lead = "       ";
        }
        out << "\n";
        writeOptionHelp(Front::Words, programList, out, options.mode);
        out << "\nMODULE is one of " << programList << ".\n";
        return;
    }
    out << "Usage: " << kTool << " COMMAND --module MODULE [OPTION...] [WORD|FILE|SETUP...]\n"
        << "       " << kTool << " COMMAND --help\n"
        << "       " << kTool << " --help | --version\n"
        << "\n"
        << "Command words of the RFM radio modules from the terminal, without a window:\n"
        << "the same entries, notes, exit statuses and JSON as the programs' own options.\n"
        << "\n"
        << "Commands:\n";
    for (const ModeRow& row : modes)
        out << "  " << row.command << std::string(18 - std::string_view(row.command).size(), ' ') << row.summary << '\n';
    out << "\n"
        << "MODULE is one of " << programList << ";\n"
        << "the program's name serves as well. A SETUP is a settings file, a source file\n"
        << "or a list of words (- for standard input).\n"
        << "\n";
    writeOptionHelp(Front::Words, programList, out);
    out << "\n"
        << "Exit status: 0 when every word was decoded, 1 when a word was not a command or not\n"
        << "a hex word, when no source held a command word or a source could not be read,\n"
        << "or when the output could not be written, 2 when the arguments are wrong.\n"
        << "diff: 0 same, 1 different; pair: 0 every row OK, 1 a row warns; 2 when a setup\n"
        << "cannot be read.\n";
}

} // namespace

int runTool(const PairCheck::Partners& partners, std::vector<std::string> arguments, std::istream& in,
    std::ostream& out, std::ostream& err, bool inputIsTerminal, const std::string& version)
{
    const Programs& programs = partners.programs;
    const Outcome<std::optional<SettingsPlace>> named = takeSettingsOption(arguments);
    const SettingsPlace place = named && named.value() ? *named.value() : SettingsPlace{};
    Options start;
    start.front = Front::Words;
    start.inputIsTerminal = inputIsTerminal;
    const Outcome<Options> parsed = parseArguments(arguments, start);
    // A wrong --settings is told first; help and version win over both.
    if (!named && (!parsed || (!parsed.value().help && !parsed.value().version)))
        return toolError(parsed ? parsed.value().mode : modeCalledFirst(arguments), named.failure().message, err);
    if (!parsed)
        return toolError(modeCalledFirst(arguments), parsed.failure().message, err);
    const Options& options = parsed.value();
    std::string error;
    if (error.empty() && options.format && !FirmwareExport::formatNamed(*options.format))
        error = "--format is one of " + FirmwareExport::formatNames() + " (found '" + shown(Word{*options.format, false}) + "')";
    if (error.empty() && options.mode == Mode::Pair && !options.pair)
        error = "pair needs --with MODULE:SETUP, the other side";
    if (error.empty() && options.mode == Mode::Import && place.file.empty())
        error = "import needs --settings FILE, the settings file to write into";
    const ChipProfile* profile = nullptr;
    if (error.empty() && options.module) {
        profile = findModule(partners, *options.module);
        if (profile == nullptr)
            error = "no module '" + shown(Word{*options.module, false}) + "' (one of " + moduleList(programs) + ")";
    }
    if (error.empty() && profile == nullptr && options.mode != Mode::Modules && options.mode != Mode::None)
        error = modeName(options.mode, Front::Words) + " needs --module MODULE (one of " + moduleList(programs) + ")"
            + fittingModules(programs, options, in);
    if (!error.empty() && !options.help && !options.version)
        return toolError(options.mode, error, err);

    int result = kSuccess;
    if (options.help) {
        writeToolHelp(options, programs, out);
    } else if (options.version) {
        out << kTool << ' ' << version << '\n';
    } else if (options.mode == Mode::Modules) {
        for (const ChipProfile* each : profilesByModule(programs))
            out << moduleKey(*each) << std::string(8 - std::min<std::size_t>(7, moduleKey(*each).size()), ' ')
                << each->title << '\n';
    } else {
        result = runMode(*profile, options, &partners, in, out, err, place);
    }
    if (!out.flush()) {
        err << kTool << ": the output could not be written\n";
        return kBadWord;
    }
    return result;
}

} // namespace Terminal

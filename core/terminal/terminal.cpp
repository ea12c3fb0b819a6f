#include "terminal.h"

#include "setups.h"

#include "modes.h"
#include "session.h"
#include "configfile.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

// The settings file is there but is not read (a folder, a FIFO, a file too
// large or unreadable): the words start from the power-on defaults, which
// the user should know, since the window would show them too.
void warnOfUnusedSettings(const ChipProfile& profile, const SettingsPlace& settings, std::ostream& err)
{
    const std::string file = SettingsFiles::fileToRead(settings);
    std::string bytes;
    std::string error;
    if (!file.empty() && !SettingsFiles::readAll(file, bytes, error))
        err << profile.title << ": the settings file " << file << " is not used, the defaults are: " << error << '\n';
    if (const std::string problem = SettingsFiles::unreadableSeed(settings); !problem.empty())
        err << profile.title << ": the earlier settings file " << settings.seed << " is not used, the defaults are: "
            << problem << '\n';
}

} // namespace

bool isTerminalOption(const std::string& argument)
{
    const auto opens = [&](const char* name, bool takesValue) {
        return argument == name || (takesValue && argument.rfind(std::string(name) + '=', 0) == 0);
    };
    for (const ModeRow& row : modeTable())
        if (row.option != nullptr && opens(row.option, row.optionTakesValue))
            return true;
    for (const OptionRow& row : optionTable())
        if (takes(row, Front::Program) && !row.takenFirst()
            && (opens(row.name, row.takesValue()) || (row.alias != nullptr && argument == row.alias)))
            return true;
    return false;
}

Outcome<std::optional<SettingsPlace>> takeSettingsOption(std::vector<std::string>& arguments)
{
    const std::string option = "--settings";
    std::optional<SettingsPlace> file;
    std::string error;
    std::vector<std::string> rest;
    std::size_t i = 0;
    for (; i < arguments.size() && arguments[i] != "--"; ++i) {
        std::optional<std::string> named;
        if (arguments[i] == option) {
            if (i + 1 < arguments.size())
                named = arguments[++i];
        } else if (arguments[i].rfind(option + "=", 0) == 0) {
            named = arguments[i].substr(option.size() + 1);
        } else {
            rest.push_back(std::move(arguments[i]));
            continue;
        }
        if (named && !named->empty())
            file = SettingsFiles::placeOfFile(*named);
        else if (error.empty())
            error = "--settings needs the name of a file";
    }
    rest.insert(rest.end(), std::make_move_iterator(arguments.begin() + static_cast<std::ptrdiff_t>(i)),
        std::make_move_iterator(arguments.end()));
    arguments = std::move(rest);
    if (!error.empty())
        return Failure{error, kBadArguments};
    return file;
}

int badArguments(const ChipProfile& profile, const std::string& error, std::ostream& err)
{
    err << profile.title << ": " << error << "\n"
        << "Try '" << profile.title << " --help' for more information.\n";
    return kBadArguments;
}

int runMode(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& place)
{
    SourceRules rules;
    if (const std::string error = sourceRules(options, rules); !error.empty())
        return badArguments(profile, error, err);
    if (options.mode != Mode::Diff)
        warnOfUnusedSettings(profile, place, err);
    if (options.mode == Mode::Decode && options.words.empty() && options.inputIsTerminal)
        err << profile.title << ": reading command words from standard input until Ctrl+D\n";
    switch (options.mode) {
    case Mode::Decode:
        return decode(profile, options, in, out, err, place, partners);
    case Mode::Listing:
        return listing(profile, options, out, place);
    case Mode::Diff:
        return diff(profile, options, in, out, err);
    case Mode::Import:
        return import(profile, options, in, out, err, place);
    case Mode::Pair:
        return pair(profile, options, partners, in, out, err, place);
    case Mode::Summary:
        return summary(profile, options, in, out, err, place);
    case Mode::Export:
        return exportSetup(profile, options, in, out, err, place);
    case Mode::Modules:
    case Mode::None:
        break;
    }
    return kSuccess;
}

int run(const ChipProfile& profile, std::vector<std::string> arguments, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings, bool inputIsTerminal, const PairCheck::Partners* partners)
{
    // Help and version win over wrong arguments.
    const Outcome<std::optional<SettingsPlace>> named = takeSettingsOption(arguments);
    const SettingsPlace& place = named && named.value() ? *named.value() : settings;
    Options start;
    start.inputIsTerminal = inputIsTerminal;
    const Outcome<Options> parsed = parseArguments(arguments, start);
    if (!named && (!parsed || (!parsed.value().help && !parsed.value().version)))
        return badArguments(profile, named.failure().message, err);
    if (!parsed)
        return badArguments(profile, parsed.failure().message, err);
    const Options& options = parsed.value();
    int result = kSuccess;
    if (options.help) {
        writeHelp(profile, place, partners, out);
    } else if (options.version) {
        out << profile.title << ' ' << profile.versionText() << '\n';
    } else {
        result = runMode(profile, options, partners, in, out, err, place);
    }
    // A full disk or a closed standard output loses what was asked for.
    if (!out.flush()) {
        err << profile.title << ": the output could not be written\n";
        return kBadWord;
    }
    return result;
}

int run(const ChipProfile& profile, const std::vector<std::string>& arguments, std::istream& in,
    std::ostream& out, std::ostream& err, const std::string& settingsFolder)
{
    return run(profile, arguments, in, out, err, SettingsFiles::placeIn(settingsFolder));
}

} // namespace Terminal

#include "options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

// --- Arguments ----------------------------------------------------------------

// The options that choose a mode, in the order an error names two of them.
constexpr std::pair<Mode, const char*> kModeOptions[] = {
    {Mode::Decode, "--decode"}, {Mode::Listing, "--listing"}, {Mode::Diff, "--diff"}, {Mode::Import, "--import"},
    {Mode::Pair, "--pair"}};

std::string modeOption(Mode mode)
{
    for (const auto& [each, option] : kModeOptions)
        if (each == mode)
            return option;
    return {};
}

// A tolerance of the pair check: a plain decimal number from 0 to `most`
// ("20", "0.5"); gives "" or the error.
std::string readTolerance(const std::optional<std::string>& text, const char* option, const char* unit, double most,
    double& value)
{
    if (!text)
        return {};
    const std::string& digits = *text;
    const bool plain = !digits.empty() && digits.size() <= 16 && digits.front() != '.' && digits.back() != '.'
                       && std::count(digits.begin(), digits.end(), '.') <= 1
                       && std::all_of(digits.begin(), digits.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    if (plain) {
        value = std::strtod(digits.c_str(), nullptr);
        if (value <= most)
            return {};
    }
    char range[64];
    std::snprintf(range, sizeof range, "%g", most);
    return std::string(option) + " needs a number of " + unit + " from 0 to " + range + " (found '" + digits + "')";
}

} // namespace

std::string parseArguments(std::vector<std::string> arguments, Options& options)
{
    CLI::App app{"", "terminal"};
    app.set_help_flag(); // the help is this program's own text, and wins over errors
    app.allow_extras();  // an unknown option is reported by name, as the window's check does
    bool decode = false;
    bool listing = false;
    bool diff = false;
    bool import = false;
    CLI::Option* help = app.add_flag("-h,--help", options.help);
    CLI::Option* version = app.add_flag("--version", options.version);
    const CLI::Option* const flags[] = {help, version, app.add_flag("--decode", decode),
        app.add_flag("--listing", listing), app.add_flag("--diff", diff), app.add_flag("--import", import),
        app.add_flag("--pic", options.pic), app.add_flag("--no-comments", options.noComments),
        app.add_flag("--short-comments", options.shortComments), app.add_flag("--crlf", options.crlf),
        app.add_flag("--dry-run", options.dryRun), app.add_flag("--json", options.json)};
    // A flag takes no value: "--pic=1" is an error, not a way to set it.
    std::string flagError;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--" && flagError.empty(); ++i) {
        const std::string& argument = arguments[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos || argument.rfind("--", 0) != 0)
            continue;
        for (const CLI::Option* flag : flags)
            if (flag->check_lname(argument.substr(2, equals - 2)))
                flagError = "the option '" + argument.substr(0, equals) + "' takes no value";
    }
    CLI::Option* prefix = app.add_option("--prefix", options.prefix);
    app.add_option("--pair", options.pair);
    app.add_option("--ppm", options.ppm);
    app.add_option("--rate-tolerance", options.rateTolerance);
    app.add_option("words", options.words);

    // "--prefix=" names an empty prefix; the parser would take the next
    // argument as its value instead.
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i] == "--prefix=") {
            arguments[i] = "--prefix";
            arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(++i), std::string());
        }
    }
    std::reverse(arguments.begin(), arguments.end()); // the parser takes them last first
    std::string error;
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& e) {
        const std::string what = e.what();
        error = what.rfind(prefix->get_name(), 0) == 0 ? "--prefix needs a value (--prefix \"\" for none)" : what;
    }
    options.help = options.help || help->count() > 0;
    options.version = options.version || version->count() > 0;
    for (const std::string& extra : app.remaining()) {
        if (extra != "--") {
            error = "unknown option '" + extra + "'";
            break;
        }
    }
    if (!flagError.empty())
        error = flagError;
    if (!error.empty())
        return error;
    const std::pair<bool, Mode> modes[] = {{decode, Mode::Decode}, {listing, Mode::Listing}, {diff, Mode::Diff},
        {import, Mode::Import}, {options.pair.has_value(), Mode::Pair}};
    for (const auto& [given, mode] : modes) {
        if (!given)
            continue;
        if (options.mode != Mode::None)
            return modeOption(options.mode) + " and " + modeOption(mode) + " cannot be used together";
        options.mode = mode;
    }
    if (options.noComments && options.shortComments)
        return "--no-comments and --short-comments cannot be used together";
    if (options.mode == Mode::None && !options.help && !options.version)
        return "say what to do: --decode, --listing, --diff, --import or --pair";
    if (options.mode == Mode::Listing && !options.words.empty())
        return "--listing takes no words (found '" + options.words.front() + "')";
    if (options.mode == Mode::Diff && options.words.size() != 2)
        return "--diff compares two setups, settings or source files (found " + std::to_string(options.words.size()) + ")";
    if (options.mode == Mode::Import && options.words.empty())
        return "--import needs a source file (- for standard input)";
    if (options.mode == Mode::Pair && !options.words.empty())
        return "--pair takes no words (found '" + options.words.front() + "')";
    if (options.dryRun && options.mode != Mode::Import)
        return "--dry-run goes with --import";
    if (options.json && options.mode == Mode::Import)
        return "--json goes with --decode, --listing, --diff or --pair";
    if ((options.ppm || options.rateTolerance) && options.mode != Mode::Pair)
        return std::string(options.ppm ? "--ppm" : "--rate-tolerance") + " goes with --pair";
    if (std::string toleranceError = readTolerance(options.ppm, "--ppm", "ppm", 1000, options.pairOptions.ppm); !toleranceError.empty())
        return toleranceError;
    return readTolerance(options.rateTolerance, "--rate-tolerance", "per cent", 100, options.pairOptions.rateTolerance);
}

} // namespace Terminal

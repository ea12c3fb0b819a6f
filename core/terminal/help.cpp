#include "modes.h"

#include "session.h"
#include "shortcuts.h"

#include <algorithm>
#include <string_view>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

namespace {

// One entry: its label in a column of 16 (or on a line of its own when
// longer), its text beside it from the 21st column.
void writeEntry(const std::string& label, const std::string& text, std::ostream& out)
{
    constexpr std::size_t kColumn = 20;
    out << "  " << label;
    if (label.size() + 4 > kColumn)
        out << '\n' << std::string(kColumn, ' ');
    else
        out << std::string(kColumn - 2 - label.size(), ' ');
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (at > 0)
            out << std::string(kColumn, ' ');
        out << std::string_view(text).substr(at, end - at) << '\n';
        at = end + 1;
    }
}

bool goesOnlyWith(const OptionRow& row, Mode mode)
{
    return row.goesWith.size() == 1 && row.goesWith.front() == mode;
}

} // namespace

std::string helpText(const char* text, Front front, const std::string& programList)
{
    std::string filled = text;
    if (const auto at = filled.find("@PROGRAMS@"); at != std::string::npos)
        filled.replace(at, 10, programList);
    if (front == Front::Words)
        for (const ModeRow& row : modeTable())
            for (std::size_t at = 0; row.option != nullptr && (at = filled.find(row.option, at)) != std::string::npos;)
                filled.replace(at, std::strlen(row.option), row.command);
    return filled;
}

void writeOptionHelp(Front front, const std::string& programList, std::ostream& out, Mode only)
{
    const auto shown = [only](Mode mode) { return only == Mode::None || mode == only; };
    const auto goesWithShown = [&](const OptionRow& row) {
        return only == Mode::None || row.goesWith.empty()
            || std::find(row.goesWith.begin(), row.goesWith.end(), only) != row.goesWith.end();
    };
    const auto entry = [&](const HelpEntry& help, const char* wordsText = nullptr) {
        writeEntry(helpText(help.label, front, programList), helpText(front == Front::Words && wordsText ? wordsText : help.text, front, programList), out);
    };
    // Each mode with the options that go with it alone, then the options of
    // several modes.
    for (const ModeRow& mode : modeTable()) {
        if ((front == Front::Program && mode.option == nullptr) || !shown(mode.mode))
            continue;
        for (const HelpEntry& help : front == Front::Words && !mode.wordsHelp.empty() ? mode.wordsHelp : mode.help)
            entry(help);
        for (const OptionRow& row : optionTable())
            if (row.section == Section::Modes && takes(row, front) && goesOnlyWith(row, mode.mode))
                entry(row.help, row.wordsText);
    }
    for (const OptionRow& row : optionTable())
        if (row.section == Section::Modes && takes(row, front) && row.goesWith.size() != 1 && goesWithShown(row))
            entry(row.help, row.wordsText);
    out << "\n"
        << "Output options (without them, those of the settings file apply):\n";
    for (const OptionRow& row : optionTable())
        if (row.section != Section::Modes && takes(row, front))
            entry(row.help, row.wordsText);
}

void writeHelp(const ChipProfile& profile, const SettingsPlace& settings, const PairCheck::Partners* partners,
    std::ostream& out)
{
    std::string programList = programNames(partners);
    if (programList.empty())
        programList = "(none here)";
    const std::string& name = profile.title;
    std::string source = settings.file.empty() ? std::string("no settings file") : "the settings file " + settings.file;
    if (const std::string read = SettingsFiles::fileToRead(settings); read != settings.file)
        source += ",\nwhich does not exist yet; until it does, from " + read;
    const char* lead = "Usage: ";
    for (const ModeRow& row : modeTable()) {
        for (const char* usage : row.usage) {
            out << lead << name << ' ' << usage << '\n';
            lead = "       ";
        }
    }
    out << "       " << name << " --help | --version\n"
        << "       " << name << " [QT-OPTION...]\n"
        << "\n"
        << moduleName(profile) << " command words from the terminal, without a window.\n"
        << "\n"
        << "Without any of the options below, the window opens. It takes the usual Qt\n"
        << "options, such as -platform NAME, -style NAME and -reverse.\n"
        << "\n";
    writeOptionHelp(Front::Program, programList, out);
    out << "\n"
        << "Keys in the window (from any control; the typed value of the field with the\n"
        << "focus is taken first, as leaving it would):\n";
    for (const ShortcutKeys& shortcut : shortcutTable()) {
        const std::string keys = shortcutKeyList(shortcut);
        out << "  " << keys << std::string(keys.size() < 28 ? 28 - keys.size() : 2, ' ') << shortcut.help << "\n";
    }
    out << "\n"
        << "The words and options start as the window would load them, from\n"
        << source << " (never written).\n"
        << "Only --import writes into the settings file, which the window's save does too.\n"
        << "Decoded words build on each other in their order, as in the window: a\n"
        << "Configuration word sets the band that a later Frequency word shows.\n"
        << "\n"
        << "Exit status: 0 when every word was decoded, 1 when a word was not a command or not\n"
        << "a hex word (reported on standard error; the other words are still decoded), when\n"
        << "no source held a command word or a source could not be read, or when the output\n"
        << "could not be written, 2 when the arguments are wrong.\n";
}

} // namespace Terminal

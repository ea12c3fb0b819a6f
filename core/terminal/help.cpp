#include "modes.h"

#include "session.h"
#include "shortcuts.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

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
    out << "Usage: " << name << " --decode [WORD...] [OPTION...]\n"
        << "       " << name << " --decode FILE... [OPTION...]\n"
        << "       " << name << " --listing [OPTION...]\n"
        << "       " << name << " --diff SETUP SETUP [--json]\n"
        << "       " << name << " --import FILE... [--dry-run]\n"
        << "       " << name << " --pair PROGRAM:SETUP [--ppm N] [--rate-tolerance N] [--json]\n"
        << "       " << name << " --help | --version\n"
        << "       " << name << " [QT-OPTION...]\n"
        << "\n"
        << moduleName(profile) << " command words from the terminal, without a window.\n"
        << "\n"
        << "Without any of the options below, the window opens. It takes the usual Qt\n"
        << "options, such as -platform NAME, -style NAME and -reverse.\n"
        << "\n"
        << "  --decode WORD...  For each command word, the listing entry that the window writes\n"
        << "                    after recognizing it with Fill In and pressing Generate !\n"
        << "                    A word is one to four hex digits, also written 0xC623 or C623h.\n"
        << "                    Without WORD, words are read from standard input; words are\n"
        << "                    separated by blanks, tabs, commas or line ends.\n"
        << "  --decode FILE...  The command words that the firmware source FILE writes, each\n"
        << "                    entry after a comment line with its place (FILE:LINE). Piped\n"
        << "                    standard input that holds any of ; / ( = # ' $ & or MOVLW is\n"
        << "                    read as source too, its place stdin:LINE. Found are words\n"
        << "                    of four hex digits written 0xC623 (with U and L suffixes),\n"
        << "                    C623h, 0C623h, $C623 or &HC623, and MOVLW of the high byte\n"
        << "                    followed by MOVLW of the low byte on the next instruction.\n"
        << "                    Words in comments are left out: a file with //, /*,\n"
        << "                    #include, #define or ); has C comments; else one with\n"
        << "                    lines that start with ' or REM, or with &H, has BASIC\n"
        << "                    comments; else ; starts a comment.\n"
        << "                    A word of no command, a later word of a command that\n"
        << "                    replaces an earlier one, and a comment on the word's line\n"
        << "                    that states a value (kbps, MHz, V, ...) more than a step\n"
        << "                    away from the word's are told on standard error.\n"
        << "  --listing         The entry of every command page, in page order.\n"
        << "  --diff A B        What differs between two setups, command by command in page\n"
        << "                    order: the values the page shows, else the bit fields. A\n"
        << "                    setup is a settings file or a source FILE (- for standard\n"
        << "                    input); a command that a source does not write keeps its\n"
        << "                    power-on word. Exit status 0 when they are the same, 1 when\n"
        << "                    they differ, 2 when one cannot be read.\n"
        << "  --import FILE...  Writes the last word of each command that the source FILEs\n"
        << "                    write into the settings file, as the window saves it (the\n"
        << "                    other lines stay), after printing what changes; the window\n"
        << "                    opens with them. Nothing is asked.\n"
        << "  --dry-run         With --import: only print what would change.\n"
        << "  --pair PROGRAM:SETUP\n"
        << "                    Whether this setup and the setup of another module can\n"
        << "                    talk. PROGRAM is one of:\n"
        << "                    " << programList << ".\n"
        << "                    SETUP is its settings file or source FILE (- for standard\n"
        << "                    input). Each direction in which one sends and the other\n"
        << "                    receives gets rows of checks: centre frequency, bit rate,\n"
        << "                    bandwidth against deviation, modulation index, sync\n"
        << "                    pattern; each with both values, the formula with the\n"
        << "                    numbers put in, and OK or WARNING. Exit status 0 when\n"
        << "                    every row is OK, 1 when one warns, 2 when a setup cannot\n"
        << "                    be read or no direction can carry data.\n"
        << "  --ppm N           With --pair: each crystal's tolerance in ppm (default 10).\n"
        << "  --rate-tolerance N\n"
        << "                    With --pair: how far in per cent the bit rates may be\n"
        << "                    apart (default 1).\n"
        << "  --json            With --decode, --listing, --diff or --pair: one JSON\n"
        << "                    document with each word's command and fields (name, value,\n"
        << "                    unit, bits), or each pair check's rows.\n"
        << "\n"
        << "Output options (without them, those of the settings file apply):\n"
        << "  --pic             Two PIC assembler MOVLW lines instead of the hex word.\n"
        << "  --no-comments     No comment lines.\n"
        << "  --short-comments  Only the header comment line of each entry.\n"
        << "  --prefix TEXT     Start comment lines with TEXT (--prefix \"\" for none).\n"
        << "  --crlf            End lines with CR LF instead of LF.\n"
        << "  --settings FILE   Use FILE as the settings file instead of the program's own,\n"
        << "                    here and in the window, which saves into FILE too.\n"
        << "  --help            Show this text.\n"
        << "  --version         Show the program's name and version.\n"
        << "\n"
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

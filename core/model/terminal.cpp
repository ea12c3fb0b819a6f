#include "terminal.h"

#include "shortcuts.h"
#include "windowcontrols.h"

#include "chipprofile.h"
#include "configfile.h"
#include "editor.h"
#include "hexnumber.h"
#include "keyfilter.h"
#include "pairing.h"
#include "pagevalues.h"
#include "platform.h"
#include "sourcewords.h"
#include "textencoding.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

namespace Terminal {

namespace {

enum class Mode { None, Decode, Listing, Diff, Import, Pair };

struct Options {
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
    std::vector<std::string> words; // the arguments that are not options: words, files, setups
    bool inputIsTerminal = false;   // standard input is typed at a terminal
};

// No question comes up without a window; were one asked, No keeps every word
// as it is. Notices are kept for the caller to report.
class RecordingPrompter : public Prompter {
public:
    bool ask(const std::string&) override { return false; }
    void notify(const std::string& text) override { notices.push_back(text); }

    std::vector<std::string> notices;
};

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

// Reads the arguments into `options`; gives the first error, or "". Help and
// version are noted even when an error follows, since they win over it.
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
        app.add_flag("--dry-run", options.dryRun), app.add_flag("--force", options.force),
        app.add_flag("--json", options.json), app.add_flag("--strict", options.strict)};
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
    app.add_option("--run-length", options.runLength);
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
    if (options.dryRun && options.mode != Mode::Import)
        return "--dry-run goes with --import";
    if (options.force && options.mode != Mode::Import)
        return "--force goes with --import";
    if (options.json && options.mode == Mode::Import)
        return "--json goes with --decode, --listing, --diff or --pair";
    if ((options.ppm || options.runLength || options.strict) && options.mode != Mode::Pair)
        return std::string(options.ppm ? "--ppm" : options.runLength ? "--run-length" : "--strict") + " goes with --pair";
    if (std::string ppmError = readPairNumber(options.ppm, "--ppm", "ppm", 0, 1000, false, options.pairOptions.ppm); !ppmError.empty())
        return ppmError;
    double runLength = options.pairOptions.runLength;
    std::string runLengthError = readPairNumber(options.runLength, "--run-length", "bits", 1, 255, true, runLength);
    options.pairOptions.runLength = static_cast<int>(runLength);
    return runLengthError;
}

// The module's name as the listing's header gives it ("RFM12B - " gives RFM12B).
std::string moduleName(const ChipProfile& profile)
{
    const std::string& header = profile.headerPrefix;
    const auto dash = header.find(" - ");
    return dash == std::string::npos ? header : header.substr(0, dash);
}

// The programs that a setup can be paired with: "Orvanne, Pellinor, ...".
std::string programNames(const PairCheck::Partners* partners)
{
    std::string names;
    if (partners != nullptr)
        for (const auto& [program, partner] : partners->programs)
            names += (names.empty() ? "" : ", ") + program;
    return names;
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
    out << "Usage: " << name << " --decode [WORD...] [OPTION...]\n"
        << "       " << name << " --decode FILE... [OPTION...]\n"
        << "       " << name << " --listing [OPTION...]\n"
        << "       " << name << " --diff SETUP SETUP [--json]\n"
        << "       " << name << " --import FILE... [--dry-run] [--force]\n"
        << "       " << name << " --pair PROGRAM:SETUP [OURS...] [--ppm N] [--run-length N]\n"
        << "       " << std::string(name.size(), ' ') << "        [--strict] [--json]\n"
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
        << "                    opens with them. Nothing is asked. A command that another\n"
        << "                    program changed in the file since the import read it keeps\n"
        << "                    the file's word, and the exit status is 1.\n"
        << "  --dry-run         With --import: only print what would change.\n"
        << "  --force           With --import: write the imported words over such changes.\n"
        << "  --pair PROGRAM:SETUP [OURS...]\n"
        << "                    Whether this setup and the setup of another module can\n"
        << "                    talk. PROGRAM is one of:\n"
        << "                    " << programList << ".\n"
        << "                    SETUP is its settings file or source FILE (- for standard\n"
        << "                    input). This side is the settings file, or the settings\n"
        << "                    files and source files OURS laid over the power-on words\n"
        << "                    in their order (Tarnwick --pair Tarnwick:node.c base.c).\n"
        << "                    Each direction in which one sends and the other receives\n"
        << "                    gets a line of what each side does on air, then rows of\n"
        << "                    checks: band and centre frequency, offset against\n"
        << "                    deviation, receiver bandwidth, bit rate, deviation against\n"
        << "                    bit rate, sync pattern; each with where its rule comes\n"
        << "                    from (data sheet or heuristic), both values, the formula\n"
        << "                    with the numbers put in, and OK, TIGHT (works with little\n"
        << "                    margin) or WARNING. Exit status 0 when no row warns, 1\n"
        << "                    when one does, 2 when a setup cannot be read or no\n"
        << "                    direction can carry data.\n"
        << "  --ppm N           With --pair: each crystal's tolerance in ppm (default 10).\n"
        << "  --run-length N    With --pair: the longest run of equal bits in the data\n"
        << "                    (default 8), which sets the bit rate tolerance.\n"
        << "  --strict          With --pair: a TIGHT row counts as a warning.\n"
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

// --- Words --------------------------------------------------------------------

// No hex word comes near this length; a longer word is kept only this far, so
// that a huge line of junk costs no memory.
constexpr std::size_t kKeptLength = 64;
// How much of a bad word an error message repeats.
constexpr std::size_t kShownLength = 40;

struct Word {
    std::string text;
    bool cut = false; // longer than kKeptLength
};

// Splits text into words at blanks, tabs, commas and line ends, one character
// at a time, handing each complete word on at once (so a word typed at the
// terminal is decoded when its line ends).
class WordSplitter {
public:
    explicit WordSplitter(std::function<void(const Word&)> onWord) : onWord_(std::move(onWord)) {}

    void add(char c)
    {
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n' || c == '\v' || c == '\f')
            end();
        else if (word_.text.size() < kKeptLength)
            word_.text += c;
        else
            word_.cut = true;
    }
    void end()
    {
        if (!word_.text.empty())
            onWord_(word_);
        word_ = Word{};
    }

private:
    std::function<void(const Word&)> onWord_;
    Word word_;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The hex digits of a word written as one to four digits, optionally after
// "0x" or before "h", upper-cased as the recognizer's key filter does; empty
// when the word is not of that form.
std::string hexDigits(const Word& word)
{
    if (word.cut)
        return {};
    std::string_view text = word.text;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 4)
        return {};
    std::string digits;
    for (char c : text) {
        if (!isHexDigit(c))
            return {};
        digits += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return digits;
}

// A word as an error message repeats it: control characters as '?', bytes
// that are not UTF-8 as \xFF (a terminal would show them as junk or take
// them as part of an escape), and a long word cut short (never inside a
// UTF-8 character) with "...".
std::string shown(const Word& word)
{
    std::string text = word.text;
    bool shortened = word.cut;
    if (text.size() > kShownLength) {
        text.resize(utf8CharacterStart(text, kShownLength));
        shortened = true;
    }
    std::string line;
    std::size_t at = 0;
    forEachUtf8Character(text, Utf8Check::WellFormed, [&](const Utf8Character& character) {
        const auto code = static_cast<unsigned char>(text[at]);
        if (!character.valid) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            line += "\\x";
            line += kDigits[code >> 4];
            line += kDigits[code & 0xF];
        } else if (code < 0x20 || code == 0x7F) {
            line += '?';
        } else {
            line.append(text, at, character.length);
        }
        at += character.length;
    });
    return shortened ? line + "..." : line;
}

// A notice of two lines on one line of the error stream.
std::string oneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

// The listing's lines end with CR LF; the terminal's with LF unless asked.
std::string withLineEnds(const std::string& listing, bool crlf)
{
    return crlf ? listing : withLfLineEnds(listing);
}

// --- The session ----------------------------------------------------------------

// The window's model after its start-up, with the output options of the
// arguments laid over those of the settings file.
class Session {
public:
    // `settings` is the place of the editor itself: readOnly() of the
    // program's place for all but an import, which saves.
    Session(const ChipProfile& profile, const Options& options, const SettingsPlace& settings)
        : editor_(profile, prompter_, clipboard_, settings)
        , crlf_(options.crlf)
    {
        editor_.startUp();
        fillInBefore_ = editor_.controls().state(Controls::chkAutoSelectFillIn);
        if (options.pic)
            editor_.setCheck(Controls::chkPICASM, 1);
        if (options.noComments)
            editor_.setCheck(Controls::chkIncludeComments, 0);
        if (options.shortComments) {
            editor_.setCheck(Controls::chkIncludeComments, 1);
            editor_.setCheck(Controls::chkExtendedComments, 0);
        }
        if (options.prefix)
            // As a paste into the window's prefix field: one line, so that a
            // line break in TEXT cannot split a comment line.
            editor_.controls().setText(Controls::txtCommentPrefix, singleLineText(*options.prefix));
        editor_.setCheck(Controls::chkAutoSelectFillIn, 1);
    }

    // What the recognizer does with the digits typed into its field and
    // Enter: with Fill In ticked it opens the command's page and loads the
    // word there. Gives the notices that it showed (a word of no command).
    // A special word (the software reset) is named, not loaded: it sets
    // nothing, and `special()` tells it until the next word.
    std::vector<std::string> recognize(const std::string& digits)
    {
        special_ = editor_.profile().specialWord(hexToNumber(digits, kSigned32Range));
        if (special_)
            return {};
        prompter_.notices.clear();
        editor_.pasteText(Controls::txtAutoSelect, digits);
        editor_.enterPressed(Controls::txtAutoSelect);
        return prompter_.notices;
    }
    const SpecialWord* special() const { return special_; }

    // Generate ! on the current page, or the entry of the special word.
    void generate()
    {
        if (special_)
            editor_.generateSpecial(*special_);
        else
            editor_.generate();
    }
    // A comment line of the listing, unless comments are off.
    void comment(const std::string& text)
    {
        if (editor_.isOn(Controls::chkIncludeComments))
            editor_.appendComment(text);
    }
    int currentPage() const { return editor_.currentPage(); }
    CommandWord word(int page) const { return editor_.word(page); }
    Editor& editor() { return editor_; }

    // The window's save, with Fill In as the settings file had it. Gives the
    // notices of a failed or unsynced save.
    bool save(std::vector<std::string>& notices)
    {
        prompter_.notices.clear();
        editor_.setCheck(Controls::chkAutoSelectFillIn, fillInBefore_);
        const bool saved = editor_.saveSettings();
        editor_.setCheck(Controls::chkAutoSelectFillIn, 1);
        notices = prompter_.notices;
        return saved;
    }
    void showPage(int page) { editor_.listClicked(page); }

    // The listing since the last call, with the terminal's line ends.
    std::string takeListing()
    {
        const std::string listing = editor_.controls().text(Controls::txtOutput);
        editor_.clickButton(Controls::cmdClearOutput);
        return withLineEnds(listing, crlf_);
    }

private:
    RecordingPrompter prompter_;
    NullClipboard clipboard_;
    Editor editor_;
    bool crlf_;
    int fillInBefore_ = 0;
    const SpecialWord* special_ = nullptr;
};

// --- Entries ----------------------------------------------------------------------

// A command word as JSON: its command, each declared bit field (symbol, what
// it does, value, bits) and each value that its page shows, with its unit.
nlohmann::json wordJson(Session& session, int page)
{
    const ChipProfile& profile = session.editor().profile();
    const CommandWord word = session.word(page);
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldDecl& field : profile.pages[static_cast<std::size_t>(page)].fields) {
        const unsigned value = getField(word, field.field());
        std::string bits;
        for (int bit = field.width - 1; bit >= 0; --bit)
            bits += ((value >> bit) & 1u) != 0 ? '1' : '0';
        fields.push_back({{"name", fieldSymbol(field)}, {"description", fieldDescription(field)}, {"value", value},
            {"unit", nullptr}, {"bits", bits}, {"lsb", field.lsb}, {"width", field.width}});
    }
    nlohmann::json values = nlohmann::json::array();
    for (const PageValues::Quantity& quantity : PageValues::quantities(profile, page))
        if (const std::optional<double> value = PageValues::shown(session.editor(), quantity))
            values.push_back({{"name", quantity.caption}, {"value", *value}, {"unit", quantity.unit}});
    return {{"word", formatHex(word, 4)}, {"command", profile.pageCaption(page)}, {"fields", std::move(fields)},
        {"values", std::move(values)}};
}

// A special word as JSON: a command without fields or values.
nlohmann::json specialJson(const SpecialWord& special)
{
    return {{"word", formatHex(special.word, 4)}, {"command", special.caption}, {"fields", nlohmann::json::array()},
        {"values", nlohmann::json::array()}};
}

// The listing's entries as text, each written at once, or as one JSON
// document at the end.
class Entries {
public:
    Entries(const ChipProfile& profile, std::ostream& out, bool json) : profile_(profile), out_(out), json_(json) {}

    // Generate ! on the session's current page; a place comes first as a
    // comment line of its own (in JSON, as the entry's place).
    void add(Session& session, const std::string& place = {})
    {
        if (!place.empty() && !json_)
            session.comment(place);
        session.generate();
        const std::string text = session.takeListing();
        if (!json_) {
            out_ << text << std::flush;
            return;
        }
        nlohmann::json entry = session.special() ? specialJson(*session.special()) : wordJson(session, session.currentPage());
        entry["place"] = place.empty() ? nlohmann::json(nullptr) : nlohmann::json(place);
        entry["listing"] = text;
        entries_.push_back(std::move(entry));
    }

    void finish()
    {
        if (json_)
            writeJson(profile_, out_, {{"entries", std::move(entries_)}});
    }

    // One document: the program, its module, then `members`. Text that is
    // not UTF-8 (a file name, a prefix) is written with U+FFFD.
    static void writeJson(const ChipProfile& profile, std::ostream& out, nlohmann::json members)
    {
        nlohmann::json document = {{"program", profile.title}, {"module", moduleName(profile)}};
        document.update(members);
        out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }

private:
    const ChipProfile& profile_;
    std::ostream& out_;
    bool json_;
    nlohmann::json entries_ = nlohmann::json::array();
};

// The settings file as a start reads it, with nothing ever written.
SettingsPlace readOnly(const SettingsPlace& settings)
{
    return SettingsPlace{SettingsFiles::fileToRead(settings), {}};
}

// A line of source names the words it writes by its place: "radio.c:12".
std::string placeOf(const std::string& source, int line)
{
    return source + ':' + std::to_string(line);
}

// What the comment on a word's line states about a value the page shows,
// when the word gives another value by more than one step of it.
void checkStatedValues(Session& session, int page, const std::string& place, const std::string& comment,
    std::ostream& err)
{
    const std::vector<PageValues::Stated> stated = PageValues::statedValues(comment);
    if (stated.empty())
        return;
    Editor& editor = session.editor();
    const std::string digits = formatHex(session.word(page), 4);
    for (const PageValues::Quantity& quantity : PageValues::quantities(editor.profile(), page)) {
        const std::optional<double> decoded = PageValues::shown(editor, quantity);
        if (!decoded)
            continue;
        for (const PageValues::Stated& statement : stated) {
            const std::optional<double> target = PageValues::convert(statement, quantity.unit);
            if (!target)
                continue;
            const auto nearest = PageValues::nearestWord(editor, page, quantity, *target);
            if (!nearest || std::fabs(*target - *decoded) <= nearest->step * (1 + 1e-9))
                continue;
            err << place << ": comment says " << statement.text << ", " << digits << " gives "
                << PageValues::formatValue(*decoded, nearest->step) << ' ' << quantity.unit << " (nearest word "
                << formatHex(nearest->word, 4) << ": " << PageValues::formatValue(nearest->value, nearest->step) << ' '
                << quantity.unit << ")\n";
        }
    }
}

void tellNoCommand(const ChipProfile& profile, const std::string& place, const std::string& digits, std::ostream& err)
{
    err << place << ": " << digits << " is not an " << moduleName(profile) << " command\n";
}

// The words of one source text, each entry after a comment line with its
// place. Gives the number of command words found.
int decodeSource(const ChipProfile& profile, Session& session, Entries& entries, const std::string& name,
    std::string_view text, std::ostream& err)
{
    struct Seen {
        int line;
        CommandWord word;
    };
    std::map<int, Seen> lastOfPage;
    int found = 0;
    for (const SourceWords::Found& candidate : SourceWords::find(text)) {
        const std::string place = placeOf(name, candidate.line);
        const std::string digits = formatHex(candidate.word, 4);
        if (!session.recognize(digits).empty()) {
            tellNoCommand(profile, place, digits, err);
            continue;
        }
        ++found;
        if (session.special()) {
            entries.add(session, place);
            continue;
        }
        const int page = session.currentPage();
        const CommandWord word = session.word(page);
        if (const auto seen = lastOfPage.find(page); seen != lastOfPage.end() && seen->second.word != word)
            err << place << ": replaces the " << profile.pageCaption(page) << " word of line " << seen->second.line
                << '\n';
        lastOfPage[page] = Seen{candidate.line, word};
        entries.add(session, place);
        checkStatedValues(session, page, place, candidate.comment, err);
    }
    if (found == 0)
        err << name << ": no " << moduleName(profile) << " command word found\n";
    return found;
}

// Source text from a file, as the settings reader reads a file: a regular
// file of at most 16 MiB.
bool readSource(const std::string& path, std::string& text, std::ostream& err)
{
    std::string error;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        error = std::strerror(errno);
    else if (SettingsFiles::readAll(path, text, error))
        return true;
    err << path << ": " << error << '\n';
    return false;
}

// An argument that names a file rather than words: one that is no word of
// hex digits and names something that is there (even a link that leads
// nowhere), or that has the form of a file's name (a folder in it, or an
// extension such as ".c"), so that a mistyped name is said as a file that
// cannot be read.
bool namesFile(const std::string& argument)
{
    if (!hexDigits(Word{argument, false}).empty())
        return false;
    struct stat info {};
    if (::lstat(argument.c_str(), &info) == 0)
        return true;
    if (argument.find_first_of(" \t,;") != std::string::npos)
        return false;
    const auto dot = argument.rfind('.');
    return argument.find('/') != std::string::npos
        || (dot != std::string::npos && dot + 1 < argument.size() && std::isalpha(static_cast<unsigned char>(argument[dot + 1])));
}

// Standard input that is not a terminal is looked at first: source text is
// read whole and searched for words; a plain list of words goes on to the
// splitter as it comes. Reading stops at 16 MiB of source.
constexpr std::size_t kFirstLook = 64 * 1024;
constexpr std::size_t kMaxSource = static_cast<std::size_t>(SettingsFiles::kMaxBytes);

int decode(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    Session session(profile, options, readOnly(settings));
    Entries entries(profile, out, options.json);
    int result = kSuccess;
    int sources = 0;
    int sourceWords = 0;
    WordSplitter splitter([&](const Word& word) {
        const std::string digits = hexDigits(word);
        if (digits.empty()) {
            err << shown(word) << ": not a 16-bit hex word\n";
            result = std::max(result, kBadWord);
            return;
        }
        const std::vector<std::string> notices = session.recognize(digits);
        if (!notices.empty()) {
            for (const std::string& notice : notices)
                err << shown(word) << ": " << oneLine(notice) << '\n';
            result = std::max(result, kBadWord);
            return;
        }
        entries.add(session);
    });
    const auto addSource = [&](const std::string& name, std::string_view text) {
        ++sources;
        sourceWords += decodeSource(profile, session, entries, name, text, err);
    };

    if (!options.words.empty()) {
        for (const std::string& argument : options.words) {
            if (namesFile(argument)) {
                std::string text;
                if (readSource(argument, text, err))
                    addSource(argument, text);
                else
                    result = kBadArguments;
                continue;
            }
            for (char c : argument)
                splitter.add(c);
            splitter.end();
        }
    } else if (std::streambuf* source = in.rdbuf()) {
        using Traits = std::streambuf::traits_type;
        std::string start;
        if (!options.inputIsTerminal) {
            start.resize(kFirstLook);
            start.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, source->sgetn(start.data(), kFirstLook))));
        }
        if (SourceWords::looksLikeSource(start)) {
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()) && start.size() <= kMaxSource;
                 c = source->sbumpc())
                start += Traits::to_char_type(c);
            if (start.size() > kMaxSource) {
                err << "stdin: larger than 16 MiB, not read\n";
                result = kBadWord;
            } else {
                addSource("stdin", start);
            }
        } else {
            for (char c : start)
                splitter.add(c);
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = source->sbumpc())
                splitter.add(Traits::to_char_type(c));
            splitter.end();
        }
    }
    entries.finish();
    if (sources > 0 && sourceWords == 0)
        result = kBadWord;
    return result;
}

int listing(const ChipProfile& profile, const Options& options, std::ostream& out, const SettingsPlace& settings)
{
    Session session(profile, options, readOnly(settings));
    Entries entries(profile, out, options.json);
    for (int page = 0; page < profile.pageCount(); ++page) {
        if (!profile.isCommand(page))
            continue;
        session.showPage(page);
        entries.add(session);
    }
    entries.finish();
    return kSuccess;
}

// --- Setups ---------------------------------------------------------------------

// The text of a setup that --diff or --import reads, and its name in notes.
struct SetupText {
    std::string name;
    std::string text;
};

// Reads a file, or standard input for "-"; tells why not on `err`.
bool readSetup(const std::string& argument, std::istream& in, SetupText& setup, std::ostream& err)
{
    setup.name = argument == "-" ? "stdin" : argument;
    if (argument == "-") {
        using Traits = std::streambuf::traits_type;
        if (std::streambuf* source = in.rdbuf())
            for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()) && setup.text.size() <= kMaxSource;
                 c = source->sbumpc())
                setup.text += Traits::to_char_type(c);
        if (setup.text.size() > kMaxSource) {
            err << "stdin: larger than 16 MiB, not read\n";
            return false;
        }
        return true;
    }
    return readSource(argument, setup.text, err);
}

// A settings file starts with its title line "Tarnwick - Config" or has key
// lines "~Datarate:C623"; source never has either.
bool isSettingsText(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    constexpr std::string_view kTitleEnd = " - Config";
    return (first.size() >= kTitleEnd.size() && first.substr(first.size() - kTitleEnd.size()) == kTitleEnd)
        || text.substr(0, 1) == "~" || text.find("\n~") != std::string_view::npos;
}

// Loads the words of a source into the session as the recognizer with Fill
// In does, the last word of each command counting. Gives how many command
// words were found.
int loadSource(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err)
{
    int found = 0;
    for (const SourceWords::Found& candidate : SourceWords::find(setup.text)) {
        const std::string digits = formatHex(candidate.word, 4);
        if (session.recognize(digits).empty())
            ++found;
        else
            tellNoCommand(profile, placeOf(setup.name, candidate.line), digits, err);
    }
    if (found == 0)
        err << setup.name << ": no " << moduleName(profile) << " command word found\n";
    return found;
}

// Lays a setup over the session's words: a settings file's words, or the
// words a source writes. False when the source holds no command.
bool addSetup(const ChipProfile& profile, Session& session, const SetupText& setup, std::ostream& err)
{
    if (isSettingsText(setup.text)) {
        session.editor().loadSettingsText(setup.text);
        return true;
    }
    return loadSource(profile, session, setup, err) > 0;
}

// A setup of its own, from the power-on words. Nothing when the source
// holds no command.
std::unique_ptr<Session> loadSetup(const ChipProfile& profile, const SetupText& setup, std::ostream& err)
{
    auto session = std::make_unique<Session>(profile, Options{}, SettingsPlace{});
    return addSetup(profile, *session, setup, err) ? std::move(session) : nullptr;
}

// A setup of its own from several files (- for standard input), each laid
// over the ones before as the firmware writes them in turn; `name` gets
// their names. Nothing when one cannot be read or holds no command.
std::unique_ptr<Session> loadSetups(const ChipProfile& profile, const std::vector<std::string>& arguments,
    std::istream& in, std::string& name, std::ostream& err)
{
    auto session = std::make_unique<Session>(profile, Options{}, SettingsPlace{});
    for (const std::string& argument : arguments) {
        SetupText text;
        if (!readSetup(argument, in, text, err) || !addSetup(profile, *session, text, err))
            return nullptr;
        name += (name.empty() ? "" : ", ") + text.name;
    }
    return session;
}

// How a command differs between two setups: its word, the values that its
// page shows, and its bit fields.
struct QuantityChange {
    PageValues::Quantity quantity;
    double from = 0;
    double to = 0;
    double step = 0;
};

struct FieldChange {
    FieldDecl field;
    unsigned from = 0;
    unsigned to = 0;
};

struct Change {
    int page = 0;
    CommandWord from = 0;
    CommandWord to = 0;
    std::vector<QuantityChange> quantities;
    std::vector<FieldChange> fields;
};

// The commands whose words differ, in page order.
std::vector<Change> changesBetween(Session& before, Session& after)
{
    std::vector<Change> changes;
    const ChipProfile& profile = before.editor().profile();
    for (int page = 0; page < static_cast<int>(profile.table.size()); ++page) {
        Change change{page, before.word(page), after.word(page), {}, {}};
        if (change.from == change.to)
            continue;
        for (const PageValues::Quantity& quantity : PageValues::quantities(profile, page)) {
            const std::optional<double> from = PageValues::shown(before.editor(), quantity);
            const std::optional<double> to = PageValues::shown(after.editor(), quantity);
            if (!from || !to || *from == *to)
                continue;
            const auto nearest = PageValues::nearestWord(after.editor(), page, quantity, *to);
            change.quantities.push_back({quantity, *from, *to, nearest ? nearest->step : 0.0});
        }
        for (const FieldDecl& field : profile.pages[static_cast<std::size_t>(page)].fields) {
            const unsigned from = getField(change.from, field.field());
            const unsigned to = getField(change.to, field.field());
            if (from != to)
                change.fields.push_back({field, from, to});
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// "Datarate: 9.579 kbps -> 38.314 kbps (C623 -> C608)": the values the page
// shows where they differ, else the bit fields.
std::string describe(const ChipProfile& profile, const Change& change)
{
    std::string text = profile.pageCaption(change.page) + ":";
    std::string separator = " ";
    for (const QuantityChange& q : change.quantities) {
        text += separator;
        if (change.quantities.size() > 1)
            text += q.quantity.caption + " ";
        text += PageValues::formatValue(q.from, q.step) + ' ' + q.quantity.unit + " -> "
            + PageValues::formatValue(q.to, q.step) + ' ' + q.quantity.unit;
        separator = ", ";
    }
    if (change.quantities.empty()) {
        for (const FieldChange& f : change.fields) {
            text += separator + fieldSymbol(f.field) + ' ' + std::to_string(f.from) + " -> " + std::to_string(f.to);
            separator = ", ";
        }
    }
    return text + " (" + formatHex(change.from, 4) + " -> " + formatHex(change.to, 4) + ")";
}

nlohmann::json changesJson(const ChipProfile& profile, const std::vector<Change>& changes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Change& change : changes) {
        nlohmann::json values = nlohmann::json::array();
        for (const QuantityChange& q : change.quantities)
            values.push_back({{"name", q.quantity.caption}, {"unit", q.quantity.unit}, {"from", q.from}, {"to", q.to}});
        nlohmann::json fields = nlohmann::json::array();
        for (const FieldChange& f : change.fields)
            fields.push_back({{"name", fieldSymbol(f.field)}, {"description", fieldDescription(f.field)}, {"from", f.from},
                {"to", f.to}, {"lsb", f.field.lsb}, {"width", f.field.width}});
        list.push_back({{"command", profile.pageCaption(change.page)}, {"from", formatHex(change.from, 4)},
            {"to", formatHex(change.to, 4)}, {"values", std::move(values)}, {"fields", std::move(fields)}});
    }
    return list;
}

int diff(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<Session> setups[2];
    for (int i = 0; i < 2; ++i) {
        SetupText text;
        if (!readSetup(options.words[static_cast<std::size_t>(i)], in, text, err))
            return kBadArguments;
        setups[i] = loadSetup(profile, text, err);
        if (!setups[i])
            return kBadArguments;
    }
    const std::vector<Change> changes = changesBetween(*setups[0], *setups[1]);
    if (options.json)
        Entries::writeJson(profile, out, {{"same", changes.empty()}, {"changes", changesJson(profile, changes)}});
    else
        for (const Change& change : changes)
            out << describe(profile, change) << '\n';
    return changes.empty() ? kSuccess : kBadWord;
}

int import(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    if (settings.file.empty()) {
        err << profile.title << ": this program keeps no settings file; name one with --settings FILE\n";
        return kBadWord;
    }
    Session before(profile, Options{}, readOnly(settings));
    // The program's own file is made from the earlier one it starts from only
    // by a save that succeeds, not at the start of an import that may fail.
    SettingsPlace target = settings;
    target.copySeedAtStart = false;
    Session after(profile, Options{}, options.dryRun ? readOnly(settings) : target);
    after.editor().setConflicts(options.force ? Editor::Conflicts::KeepMine : Editor::Conflicts::KeepFile);
    int found = 0;
    for (const std::string& argument : options.words) {
        SetupText text;
        if (!readSetup(argument, in, text, err))
            return kBadWord;
        found += loadSource(profile, after, text, err);
    }
    if (found == 0)
        return kBadWord;
    const std::vector<Change> changes = changesBetween(before, after);
    for (const Change& change : changes)
        out << describe(profile, change) << '\n';
    if (changes.empty()) {
        out << settings.file << ": already holds these words\n";
        return kSuccess;
    }
    if (options.dryRun) {
        out << settings.file << ": not written (--dry-run)\n";
        return kSuccess;
    }
    std::vector<std::string> notices;
    const bool saved = after.save(notices);
    for (const std::string& notice : notices)
        err << profile.title << ": " << oneLine(notice) << '\n';
    if (!saved)
        return kBadWord;
    // A command that another program changed in the file since this import
    // read it keeps the file's word, unless --force: the import says which,
    // and does not call them written.
    const std::vector<std::string>& kept = after.editor().keptByFile();
    for (const std::string& conflict : kept)
        err << profile.title << ": " << conflict << " (--force writes the imported word)\n";
    if (!kept.empty()) {
        out << settings.file << ": written but for " << kept.size() << (kept.size() == 1 ? " command" : " commands")
            << " that another program changed meanwhile\n";
        return kBadWord;
    }
    out << settings.file << ": written\n";
    return kSuccess;
}

// --- Pairs ----------------------------------------------------------------------

// One side of a pair: its program, its setup and where the setup comes from.
struct PairSide {
    const ChipProfile& profile;
    Session& session;
    std::string setup;
};

std::string whatItDoes(const PairCheck::Partners& partners, const PairSide& side)
{
    const bool sends = partners.sends(side.session.editor());
    const bool receives = partners.receives(side.session.editor());
    return sends && receives ? "sends and receives" : sends ? "only sends" : receives ? "only receives" : "neither sends nor receives";
}

std::string sideName(const PairSide& side)
{
    return side.profile.title + " (" + moduleName(side.profile) + ")";
}

// The rows of one direction as a table: a heading line that names both
// sides, a line of what each does on air, then one line a check with its
// result first, so that a warning stands out at the start of its line.
void writeLink(const PairCheck::Partners& partners, const PairSide& sender, const PairSide& receiver,
    const std::vector<PairCheck::Row>& rows, std::ostream& out)
{
    out << sideName(sender) << ' ' << sender.setup << "  ->  " << sideName(receiver) << ' ' << receiver.setup << '\n'
        << "Sender:   " << partners.summary(sender.session.editor()) << '\n'
        << "Receiver: " << partners.summary(receiver.session.editor()) << '\n';
    const auto cell = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    // Columns in characters, not bytes: "±" takes one column and two bytes.
    const auto width = [](const std::string& text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
    };
    std::size_t widths[5] = {std::string("WARNING").size(), std::string("Check").size(), std::string("Source").size(),
        std::string("Sender").size(), std::string("Receiver").size()};
    for (const PairCheck::Row& row : rows) {
        widths[1] = std::max(widths[1], width(row.check));
        widths[2] = std::max(widths[2], width(row.source));
        widths[3] = std::max(widths[3], width(cell(row.sender)));
        widths[4] = std::max(widths[4], width(cell(row.receiver)));
    }
    const auto line = [&](const std::string (&cells)[6]) {
        std::string text;
        for (std::size_t i = 0; i < 5; ++i)
            text += cells[i] + std::string(widths[i] - width(cells[i]) + 2, ' ');
        out << text << cells[5] << '\n';
    };
    line({"Result", "Check", "Source", "Sender", "Receiver", "Formula"});
    for (const PairCheck::Row& row : rows)
        line({PairCheck::levelName(row.level), row.check, row.source, cell(row.sender), cell(row.receiver), row.formula});
}

nlohmann::json sideJson(const PairCheck::Partners& partners, const PairSide& side)
{
    return {{"program", side.profile.title}, {"module", moduleName(side.profile)}, {"setup", side.setup},
        {"summary", partners.summary(side.session.editor())}};
}

// The program of the registry that `name` names, in any case.
const std::function<const ChipProfile&()>* findProgram(const PairCheck::Partners& partners, const std::string& name)
{
    for (const auto& [program, profile] : partners.programs)
        if (equalIgnoringAsciiCase(program, name))
            return &profile;
    return nullptr;
}

int pair(const ChipProfile& profile, const Options& options, const PairCheck::Partners* partners, std::istream& in,
    std::ostream& out, std::ostream& err, const SettingsPlace& settings)
{
    if (partners == nullptr || partners->programs.empty())
        return badArguments(profile, "--pair: this build knows no programs to pair with", err);
    const std::string& argument = *options.pair;
    const auto colon = argument.find(':');
    const std::string names = programNames(partners);
    if (colon == std::string::npos || colon == 0 || colon + 1 == argument.size())
        return badArguments(profile, "--pair needs PROGRAM:SETUP, such as Quessel:tx.cfg (PROGRAM is one of " + names + ")", err);
    const std::string program = argument.substr(0, colon);
    const auto* found = findProgram(*partners, program);
    if (found == nullptr)
        return badArguments(profile, "--pair: no program '" + shown(Word{program, false}) + "' (one of " + names + ")", err);
    const ChipProfile& other = (*found)();

    SetupText text;
    if (!readSetup(argument.substr(colon + 1), in, text, err))
        return kBadArguments;
    const std::unique_ptr<Session> theirs = loadSetup(other, text, err);
    if (!theirs)
        return kBadArguments;
    // This program's side: the setups named after the options, else the
    // settings file as the window would start.
    std::string ourSetup;
    const std::unique_ptr<Session> ours = options.words.empty()
                                              ? std::make_unique<Session>(profile, Options{}, readOnly(settings))
                                              : loadSetups(profile, options.words, in, ourSetup, err);
    if (!ours)
        return kBadArguments;
    if (options.words.empty()) {
        const std::string ourFile = SettingsFiles::fileToRead(settings);
        ourSetup = ourFile.empty() ? "(power-on words)" : ourFile;
    }
    const PairSide sides[2] = {{profile, *ours, ourSetup}, {other, *theirs, text.name}};

    nlohmann::json links = nlohmann::json::array();
    bool allOk = true;
    int directions = 0;
    for (const auto& [sender, receiver] : {std::pair{&sides[0], &sides[1]}, std::pair{&sides[1], &sides[0]}}) {
        if (!partners->sends(sender->session.editor()) || !partners->receives(receiver->session.editor()))
            continue;
        const std::vector<PairCheck::Row> rows =
            partners->checkLink(sender->session.editor(), receiver->session.editor(), options.pairOptions);
        for (const PairCheck::Row& row : rows)
            allOk = allOk && !PairCheck::fails(row.level, options.strict);
        if (options.json) {
            nlohmann::json list = nlohmann::json::array();
            for (const PairCheck::Row& row : rows)
                list.push_back({{"check", row.check}, {"source", row.source}, {"sender", row.sender},
                    {"receiver", row.receiver}, {"formula", row.formula}, {"level", PairCheck::levelName(row.level)}});
            links.push_back({{"sender", sideJson(*partners, *sender)}, {"receiver", sideJson(*partners, *receiver)},
                {"rows", std::move(list)}});
        } else {
            if (directions > 0)
                out << '\n';
            writeLink(*partners, *sender, *receiver, rows, out);
        }
        ++directions;
    }
    if (directions == 0) {
        err << profile.title << ": " << sideName(sides[0]) << ' ' << whatItDoes(*partners, sides[0]) << " and "
            << sideName(sides[1]) << ' ' << whatItDoes(*partners, sides[1]) << ": no direction can carry data\n";
        return kBadArguments;
    }
    if (options.json)
        Entries::writeJson(profile, out, {{"ok", allOk}, {"strict", options.strict}, {"links", std::move(links)}});
    return allOk ? kSuccess : kBadWord;
}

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
    static const char* const kOptions[] = {
        "--decode", "--listing", "--help", "-h", "--version", "--pic", "--no-comments", "--short-comments", "--crlf", "--prefix",
        "--diff", "--import", "--dry-run", "--force", "--json", "--pair", "--ppm", "--run-length", "--strict",
    };
    for (const char* option : kOptions)
        if (argument == option)
            return true;
    for (const char* option : {"--prefix=", "--pair=", "--ppm=", "--run-length="})
        if (argument.rfind(option, 0) == 0)
            return true;
    return false;
}

std::string windowArgumentError(const std::vector<std::string>& arguments)
{
    // What QGuiApplication, QApplication and the X11 platform take in Qt 6;
    // the platform plug-ins ignore what is not theirs. Qt reads "--name" as
    // "-name", and takes "NAME=VALUE" only for the style, the style sheet
    // and the QML debugger.
    static const char* const kWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry",
        "title", "icon", "name", "visual", "graphicssystem"};
    static const char* const kWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};
    static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    const auto known = [](const auto& names, std::string_view name) {
        return std::any_of(std::begin(names), std::end(names), [&](const char* option) { return name == option; });
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        if (name.size() < 2 || name[0] != '-')
            continue; // not an option
        if (name == "--")
            break;
        name.remove_prefix(name[1] == '-' ? 2 : 1);
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            if (!known(kWithEquals, name.substr(0, equals)))
                return "unknown option '" + arguments[i] + "'";
        } else if (known(kWithValue, name)) {
            if (++i == arguments.size())
                return "the option '" + arguments.back() + "' needs a value";
        } else if (!known(kFlags, name)) {
            return "unknown option '" + arguments[i] + "'";
        }
    }
    return {};
}

std::string takeSettingsOption(std::vector<std::string>& arguments, std::optional<SettingsPlace>& file)
{
    const std::string option = "--settings";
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
    return error;
}

int badArguments(const ChipProfile& profile, const std::string& error, std::ostream& err)
{
    err << profile.title << ": " << error << "\n"
        << "Try '" << profile.title << " --help' for more information.\n";
    return kBadArguments;
}

int run(const ChipProfile& profile, std::vector<std::string> arguments, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings, bool inputIsTerminal, const PairCheck::Partners* partners)
{
    std::optional<SettingsPlace> named;
    const std::string settingsError = takeSettingsOption(arguments, named);
    const SettingsPlace& place = named ? *named : settings;
    Options options;
    options.inputIsTerminal = inputIsTerminal;
    const std::string parseError = parseArguments(arguments, options);
    const std::string& error = settingsError.empty() ? parseError : settingsError;
    if (!error.empty() && !options.help && !options.version)
        return badArguments(profile, error, err);
    int result = kSuccess;
    if (options.help) {
        writeHelp(profile, place, partners, out);
    } else if (options.version) {
        out << profile.title << ' ' << profile.versionText() << '\n';
    } else {
        if (options.mode != Mode::Diff)
            warnOfUnusedSettings(profile, place, err);
        if (options.mode == Mode::Decode && options.words.empty() && inputIsTerminal)
            err << profile.title << ": reading command words from standard input until Ctrl+D\n";
        switch (options.mode) {
        case Mode::Decode:
            result = decode(profile, options, in, out, err, place);
            break;
        case Mode::Listing:
            result = listing(profile, options, out, place);
            break;
        case Mode::Diff:
            result = diff(profile, options, in, out, err);
            break;
        case Mode::Import:
            result = import(profile, options, in, out, err, place);
            break;
        case Mode::Pair:
            result = pair(profile, options, partners, in, out, err, place);
            break;
        case Mode::None:
            break;
        }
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

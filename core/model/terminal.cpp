#include "terminal.h"

#include "shortcuts.h"
#include "windowcontrols.h"

#include "chipprofile.h"
#include "configfile.h"
#include "editor.h"
#include "platform.h"

#include <functional>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

namespace Terminal {

namespace {

enum class Mode { None, Decode, Listing };

struct Options {
    Mode mode = Mode::None;
    bool help = false;
    bool version = false;
    bool pic = false;
    bool noComments = false;
    bool shortComments = false;
    bool crlf = false;
    std::optional<std::string> prefix;
    std::vector<std::string> words; // the arguments that are not options
};

// No question comes up without a window; were one asked, No keeps every word
// as it is. Notices are kept for the caller to report.
class RecordingPrompter : public Prompter {
public:
    bool ask(const std::string&) override { return false; }
    void notify(const std::string& text) override { notices.push_back(text); }

    std::vector<std::string> notices;
};

class NoClipboard : public Clipboard {
public:
    void clear() override {}
    void setText(const std::string&) override {}
};

// --- Arguments ----------------------------------------------------------------

// Reads the arguments into `options`; gives the first error, or "".
std::string parseArguments(const std::vector<std::string>& arguments, Options& options)
{
    std::string error;
    const auto fail = [&error](std::string message) {
        if (error.empty())
            error = std::move(message);
    };
    const auto setMode = [&](Mode mode) {
        if (options.mode != Mode::None && options.mode != mode)
            fail("--decode and --listing cannot be used together");
        else
            options.mode = mode;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            options.words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--decode") {
            setMode(Mode::Decode);
        } else if (argument == "--listing") {
            setMode(Mode::Listing);
        } else if (argument == "--pic") {
            options.pic = true;
        } else if (argument == "--no-comments") {
            options.noComments = true;
        } else if (argument == "--short-comments") {
            options.shortComments = true;
        } else if (argument == "--crlf") {
            options.crlf = true;
        } else if (argument == "--prefix") {
            if (i + 1 < arguments.size())
                options.prefix = arguments[++i];
            else
                fail("--prefix needs a value (--prefix \"\" for none)");
        } else if (argument.rfind("--prefix=", 0) == 0) {
            options.prefix = argument.substr(9);
        } else {
            fail("unknown option '" + argument + "'");
        }
    }
    if (!error.empty())
        return error;
    if (options.noComments && options.shortComments)
        return "--no-comments and --short-comments cannot be used together";
    if (options.mode == Mode::None && !options.help && !options.version)
        return "say what to do: --decode or --listing";
    if (options.mode == Mode::Listing && !options.words.empty())
        return "--listing takes no words (found '" + options.words.front() + "')";
    return {};
}

// The module's name as the listing's header gives it ("RFM12B - " gives RFM12B).
std::string moduleName(const ChipProfile& profile)
{
    const std::string& header = profile.headerPrefix;
    const auto dash = header.find(" - ");
    return dash == std::string::npos ? header : header.substr(0, dash);
}

void writeHelp(const ChipProfile& profile, const SettingsPlace& settings, std::ostream& out)
{
    const std::string& name = profile.title;
    std::string source = settings.file.empty() ? std::string("no settings file") : "the settings file " + settings.file;
    if (const std::string read = SettingsFiles::fileToRead(settings); read != settings.file)
        source += ",\nwhich does not exist yet; until it does, from " + read;
    out << "Usage: " << name << " --decode [WORD...] [OPTION...]\n"
        << "       " << name << " --listing [OPTION...]\n"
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
        << "  --listing         The entry of every command page, in page order.\n"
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
        << "Decoded words build on each other in their order, as in the window: a\n"
        << "Configuration word sets the band that a later Frequency word shows.\n"
        << "\n"
        << "Exit status: 0 when every word was decoded, 1 when a word was not a command or not\n"
        << "a hex word (reported on standard error; the other words are still decoded) or the\n"
        << "output could not be written, 2 when the arguments are wrong.\n";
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

// A word as an error message repeats it: control characters as '?', and a
// long word cut short (never inside a UTF-8 character) with "...".
std::string shown(const Word& word)
{
    std::string text = word.text;
    bool shortened = word.cut;
    if (text.size() > kShownLength) {
        std::size_t end = kShownLength;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
            --end;
        text.resize(end);
        shortened = true;
    }
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F)
            c = '?';
    }
    return shortened ? text + "..." : text;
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
    if (crlf)
        return listing;
    std::string text;
    text.reserve(listing.size());
    for (std::size_t i = 0; i < listing.size(); ++i)
        if (!(listing[i] == '\r' && i + 1 < listing.size() && listing[i + 1] == '\n'))
            text += listing[i];
    return text;
}

// --- The session ----------------------------------------------------------------

// The window's model after its start-up, with the output options of the
// arguments laid over those of the settings file.
class Session {
public:
    Session(const ChipProfile& profile, const Options& options, const SettingsPlace& settings)
        : editor_(profile, prompter_, clipboard_, SettingsPlace{SettingsFiles::fileToRead(settings), {}})
        , crlf_(options.crlf)
    {
        editor_.startUp();
        if (options.pic)
            editor_.setCheck(Controls::chkPICASM, 1);
        if (options.noComments)
            editor_.setCheck(Controls::chkIncludeComments, 0);
        if (options.shortComments) {
            editor_.setCheck(Controls::chkIncludeComments, 1);
            editor_.setCheck(Controls::chkExtendedComments, 0);
        }
        if (options.prefix)
            editor_.controls().setText(Controls::txtCommentPrefix, *options.prefix);
        editor_.setCheck(Controls::chkAutoSelectFillIn, 1);
    }

    // What the recognizer does with the digits typed into its field and
    // Enter: with Fill In ticked it opens the command's page and loads the
    // word there. Gives the notices that it showed (a word of no command).
    std::vector<std::string> recognize(const std::string& digits)
    {
        prompter_.notices.clear();
        editor_.pasteText(Controls::txtAutoSelect, digits);
        editor_.enterPressed(Controls::txtAutoSelect);
        return prompter_.notices;
    }

    // Generate ! on the current page.
    void generate() { editor_.generate(); }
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
    NoClipboard clipboard_;
    Editor editor_;
    bool crlf_;
};

int decode(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings)
{
    Session session(profile, options, settings);
    int result = kSuccess;
    WordSplitter splitter([&](const Word& word) {
        const std::string digits = hexDigits(word);
        if (digits.empty()) {
            err << shown(word) << ": not a 16-bit hex word\n";
            result = kBadWord;
            return;
        }
        const std::vector<std::string> notices = session.recognize(digits);
        if (!notices.empty()) {
            for (const std::string& notice : notices)
                err << shown(word) << ": " << oneLine(notice) << '\n';
            result = kBadWord;
            return;
        }
        session.generate();
        out << session.takeListing() << std::flush;
    });

    if (!options.words.empty()) {
        for (const std::string& argument : options.words) {
            for (char c : argument)
                splitter.add(c);
            splitter.end();
        }
    } else if (std::streambuf* source = in.rdbuf()) {
        using Traits = std::streambuf::traits_type;
        for (auto c = source->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = source->sbumpc())
            splitter.add(Traits::to_char_type(c));
        splitter.end();
    }
    return result;
}

int listing(const ChipProfile& profile, const Options& options, std::ostream& out, const SettingsPlace& settings)
{
    Session session(profile, options, settings);
    for (int page = 0; page < profile.pageCount(); ++page) {
        if (!profile.isCommand(page))
            continue;
        session.showPage(page);
        session.generate();
    }
    out << session.takeListing() << std::flush;
    return kSuccess;
}

} // namespace

bool isTerminalOption(const std::string& argument)
{
    static const char* const kOptions[] = {
        "--decode", "--listing", "--help", "-h", "--version", "--pic", "--no-comments", "--short-comments", "--crlf", "--prefix",
    };
    for (const char* option : kOptions)
        if (argument == option)
            return true;
    return argument.rfind("--prefix=", 0) == 0;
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
    std::ostream& err, const SettingsPlace& settings)
{
    std::optional<SettingsPlace> named;
    const std::string settingsError = takeSettingsOption(arguments, named);
    const SettingsPlace& place = named ? *named : settings;
    Options options;
    const std::string parseError = parseArguments(arguments, options);
    const std::string& error = settingsError.empty() ? parseError : settingsError;
    if (!error.empty() && !options.help && !options.version)
        return badArguments(profile, error, err);
    if (options.help) {
        writeHelp(profile, place, out);
        return kSuccess;
    }
    if (options.version) {
        out << profile.title << ' ' << profile.versionText() << '\n';
        return kSuccess;
    }
    const int result = options.mode == Mode::Decode ? decode(profile, options, in, out, err, place)
                                                    : listing(profile, options, out, place);
    if (!out) {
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

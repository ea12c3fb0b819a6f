// The command-line mode: decoded words and the listing, checked against what a
// user of the window gets with the same settings file and the same steps, and
// against texts worked out by hand from the command tables.

#include "editor.h"
#include "fakes.h"
#include "rfm01profile.h"
#include "rfm02profile.h"
#include "rfm12bprofile.h"
#include "rfm12profile.h"
#include "shortcuts.h"
#include "terminal.h"
#include "toolruns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

Result runTerminal(const ChipProfile& profile, const std::vector<std::string>& arguments, const std::string& input,
    const std::string& folder)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.code = Terminal::run(profile, arguments, in, out, err, folder);
    result.out = out.str();
    result.err = err.str();
    expectToolGivesTheSame(profile, arguments, input, SettingsFiles::placeIn(folder).file, result.code, result.out,
        result.err);
    return result;
}

std::string lfOnly(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::mt19937_64 random{std::random_device{}()};
        path_ = fs::temp_directory_path() / ("terminal-test-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path() const { return path_.string(); }
    void writeSettings(const std::vector<std::string>& lines) const
    {
        std::ofstream file(path_ / "~global.cfg", std::ios::binary);
        for (const std::string& line : lines)
            file << line << "\r\n";
    }
    std::string settingsBytes() const
    {
        std::ifstream file(path_ / "~global.cfg", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

private:
    fs::path path_;
};

// What the user changes in the window before the words: the options that the
// flags stand for. Unset means as the settings file left it.
struct WindowChanges {
    std::optional<bool> includeComments;
    std::optional<bool> extendedComments;
    std::optional<bool> pic;
    std::optional<std::string> prefix;
    bool crlf = false;
};

// A user of the window: starts the program beside the settings file, sets the
// options with the mouse and the keyboard, then for each word types it into
// the recognizer's field with Fill In ticked, presses Enter and clicks
// "Generate !" (or, for the whole listing, clicks every command page's entry
// in the page list and Generate). Gives the listing with the line ends asked.
class WindowUser {
public:
    WindowUser(const ChipProfile& profile, const std::string& folder, const WindowChanges& changes)
        : editor_(profile, prompter_, clipboard_, folder)
        , crlf_(changes.crlf)
    {
        editor_.startUp();
        setBox("chkIncludeComments", changes.includeComments);
        setBox("chkExtendedComments", changes.extendedComments);
        setBox("chkPICASM", changes.pic);
        if (changes.prefix) {
            editor_.moveFocus("txtCommentPrefix");
            editor_.controls().setAllSelected("txtCommentPrefix", true);
            if (changes.prefix->empty())
                editor_.typeKey(kKeyBackspace);
            for (char c : *changes.prefix)
                editor_.typeKey(static_cast<unsigned char>(c));
        }
        setBox("chkAutoSelectFillIn", true);
    }

    void decode(const std::string& typed)
    {
        editor_.moveFocus("txtAutoSelect");
        editor_.controls().setAllSelected("txtAutoSelect", true);
        for (char c : typed)
            editor_.typeKey(static_cast<unsigned char>(c));
        editor_.typeKey(kKeyEnter);
        EXPECT_TRUE(prompter_.notices.empty()) << typed << " was not recognized by the window either";
        editor_.moveFocus("cmdGenerateOutput");
        editor_.clickButton("cmdGenerateOutput");
    }

    void generateEveryCommandPage()
    {
        for (const CommandDef& def : editor_.profile().table) {
            editor_.moveFocus("lstTabs");
            editor_.listClicked(def.index);
            editor_.moveFocus("cmdGenerateOutput");
            editor_.clickButton("cmdGenerateOutput");
        }
    }

    std::string listing() const
    {
        const std::string text = editor_.controls().text("txtOutput");
        return crlf_ ? text : lfOnly(text);
    }

private:
    void setBox(const std::string& name, std::optional<bool> on)
    {
        // A click only toggles ticked and unticked; a greyed box counts as ticked.
        while (on && editor_.isOn(name) != *on)
            editor_.clickCheck(name);
    }

    ScriptedPrompter prompter_;
    NoClipboard clipboard_;
    Editor editor_;
    bool crlf_;
};

struct Case {
    const char* name;
    const ChipProfile& (*profile)();
    std::vector<std::string> settings; // lines of ~global.cfg; none: no file
    std::vector<std::string> arguments;
    std::string input;
    // What the window user does for the same result.
    WindowChanges changes;
    std::vector<std::string> typedWords; // empty with --listing: every page
    int code;
    std::string err;
};

const std::vector<std::string> kOwnSettings = {
    "Tarnwick - Config",
    "~Configuration:80D7",
    "~Frequency:A620",
    "~Datarate:C611",
    "~CommentPrefix:#",
    "~GenerateComments:1",
    "~ExtendedComments:0",
    "~GeneratePICASM:2",
};

std::vector<Case> cases()
{
    const WindowChanges none;
    WindowChanges pic;
    pic.pic = true;
    WindowChanges noComments;
    noComments.includeComments = false;
    WindowChanges shortComments;
    shortComments.includeComments = true;
    shortComments.extendedComments = false;
    WindowChanges slashes;
    slashes.prefix = "// ";
    WindowChanges noPrefix;
    noPrefix.prefix = "";
    WindowChanges crlf;
    crlf.crlf = true;
    WindowChanges everything = shortComments;
    everything.pic = true;
    everything.prefix = "@";
    everything.crlf = true;

    return {
        {"known words", rfm12bProfile, {}, {"--decode", "C623", "9853", "F123", "9653"}, "", none,
            {"C623", "9853", "F123", "9653"}, 0, ""},
        {"an invalid word among known ones", rfm12bProfile, {}, {"--decode", "C623", "C100", "B100", "9853"}, "", none,
            {"C623", "9853"}, 1, "C100: Invalid command !\nB100: Invalid command !\n"},
        {"0x and h forms, either case", rfm12bProfile, {}, {"--decode", "0xc623", "9853h", "0X80B5", "a620H", "0x8"},
            "", none, {"c623", "9853", "80b5", "a620"}, 1, "0x8: Invalid command !\n"},
        {"words that are not hex", rfm12bProfile, {},
            {"--decode", "xyz", "12345", "0x", "h", "0xC623h", "C6 23", "--", "-", "-x", "C623"}, "", none,
            {"C623"}, 1,
            "xyz: not a 16-bit hex word\n12345: not a 16-bit hex word\n0x: not a 16-bit hex word\n"
            "h: not a 16-bit hex word\n0xC623h: not a 16-bit hex word\nC6: Invalid command !\n"
            "23: Invalid command !\n-: not a 16-bit hex word\n-x: not a 16-bit hex word\n"},
        {"words given again as the band changes", rfm12bProfile, {}, {"--decode"},
            "80D7 A620 80E7 A620 80D7 A620 80E7 A620 C623 C623", none,
            {"80D7", "A620", "80E7", "A620", "80D7", "A620", "80E7", "A620", "C623", "C623"}, 0, ""},
        {"commas split the arguments too", rfm12bProfile, {}, {"--decode", "C623,9853", ",F123,"}, "", none,
            {"C623", "9853", "F123"}, 0, ""},
        {"standard input, several words a line", rfm12bProfile, {}, {"--decode"},
            "C623, 9853\n\n\t0xF123 ,,  80D7h\r\nA620", none, {"C623", "9853", "F123", "80D7", "A620"}, 0, ""},
        {"standard input with an invalid word", rfm12bProfile, {}, {"--decode"}, "8208\nzz C100\nCC67\n", none,
            {"8208", "CC67"}, 1, "zz: not a 16-bit hex word\nC100: Invalid command !\n"},
        {"empty standard input", rfm12bProfile, {}, {"--decode"}, "", none, {}, 0, ""},
        {"standard input of blanks only", rfm12bProfile, {}, {"--decode"}, " \n\t,\r\n", none, {}, 0, ""},
        {"--pic", rfm12bProfile, {}, {"--decode", "--pic", "C623", "80B5"}, "", pic, {"C623", "80B5"}, 0, ""},
        {"--no-comments", rfm12bProfile, {}, {"--no-comments", "--decode", "C623", "80B5"}, "", noComments,
            {"C623", "80B5"}, 0, ""},
        {"--short-comments", rfm12bProfile, {}, {"--decode", "C623", "80B5", "--short-comments"}, "", shortComments,
            {"C623", "80B5"}, 0, ""},
        {"--prefix TEXT", rfm12bProfile, {}, {"--decode", "--prefix", "// ", "C623"}, "", slashes, {"C623"}, 0, ""},
        {"--prefix= empty", rfm12bProfile, {}, {"--decode", "--prefix=", "C623"}, "", noPrefix, {"C623"}, 0, ""},
        {"--crlf", rfm12bProfile, {}, {"--decode", "--crlf", "C623", "8208"}, "", crlf, {"C623", "8208"}, 0, ""},
        {"all flags at once", rfm12bProfile, {}, {"--crlf", "--decode", "--pic", "--short-comments", "--prefix", "@", "CC67"},
            "", everything, {"CC67"}, 0, ""},
        {"decoding with the settings file's words and options", rfm12bProfile, kOwnSettings, {"--decode", "A620"}, "",
            none, {"A620"}, 0, ""},
        {"flags over the settings file's options", rfm12bProfile, kOwnSettings,
            {"--decode", "--no-comments", "--prefix", ";", "C623"}, "",
            [] {
                WindowChanges c;
                c.includeComments = false;
                c.prefix = ";";
                return c;
            }(),
            {"C623"}, 0, ""},
        {"listing of the POR words", rfm12bProfile, {}, {"--listing"}, "", none, {}, 0, ""},
        {"listing from the settings file", rfm12bProfile, kOwnSettings, {"--listing"}, "", none, {}, 0, ""},
        {"listing with flags over the settings file", rfm12bProfile, kOwnSettings,
            {"--listing", "--short-comments", "--crlf", "--prefix", "; "}, "",
            [] {
                WindowChanges c;
                c.includeComments = true;
                c.extendedComments = false;
                c.prefix = "; ";
                c.crlf = true;
                return c;
            }(),
            {}, 0, ""},
        {"Pellinor: known words", rfm12Profile, {}, {"--decode", "8208", "C623", "C4F7", "9080"}, "", none,
            {"8208", "C623", "C4F7", "9080"}, 0, ""},
        {"Pellinor: invalid words and a non-hex word", rfm12Profile, {}, {"--decode", "CE00", "CC67", "g1", "80D7"}, "",
            none, {"80D7"}, 1, "CE00: Invalid command !\nCC67: Invalid command !\ng1: not a 16-bit hex word\n"},
        {"Pellinor: listing, PIC form", rfm12Profile, {}, {"--listing", "--pic"}, "", pic, {}, 0, ""},
        {"Quessel: known words from standard input", rfm02Profile, {}, {"--decode"}, "8080 C000 B0FF D2C0h\n", none,
            {"8080", "C000", "B0FF", "D2C0"}, 0, ""},
        {"Quessel: invalid words", rfm02Profile, {}, {"--decode", "C600", "D000", "7FFF", "0xB800"}, "", none, {}, 1,
            "C600: Invalid command !\nD000: Invalid command !\n7FFF: Invalid command !\n0xB800: Invalid command !\n"},
        {"Quessel: listing of the command pages", rfm02Profile, {}, {"--listing"}, "", none, {}, 0, ""},
        {"Orvanne: known words, Datafilter bit 5 forced", rfm01Profile, {}, {"--decode", "893A", "C400", "CE85", "C6F7"}, "",
            none, {"893A", "C400", "CE85", "C6F7"}, 0, ""},
        {"Orvanne: invalid words", rfm01Profile, {}, {"--decode", "C100", "CA00", "B123"}, "", none, {}, 1,
            "C100: Invalid command !\nCA00: Invalid command !\nB123: Invalid command !\n"},
        {"Orvanne: listing in its page order", rfm01Profile, {}, {"--listing"}, "", none, {}, 0, ""},
    };
}

TEST(Terminal, GivesWhatTheWindowGivesForTheSameSteps)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        if (!c.settings.empty())
            folder.writeSettings(c.settings);
        const std::string settingsBefore = folder.settingsBytes();

        const Result result = runTerminal(c.profile(), c.arguments, c.input, folder.path());

        WindowUser user(c.profile(), folder.path(), c.changes);
        if (c.arguments[0] == "--listing")
            user.generateEveryCommandPage();
        for (const std::string& word : c.typedWords)
            user.decode(word);

        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, user.listing());
        EXPECT_EQ(result.out.empty(), c.typedWords.empty() && c.arguments[0] == "--decode");
        EXPECT_EQ(result.out.find('\r') != std::string::npos, c.changes.crlf);
        // The settings file is read, never written.
        EXPECT_EQ(folder.settingsBytes(), settingsBefore);
        EXPECT_EQ(fs::exists(fs::path(folder.path()) / "~global.cfg"), !c.settings.empty());
    }
}

// Texts worked out from the command tables and the pages' comment lines.
struct LiteralCase {
    const char* name;
    const ChipProfile& (*profile)();
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
    int code;
};

TEST(Terminal, LiteralOutputs)
{
    const std::string junkLine(1 << 20, 'x');
    const LiteralCase cases[] = {
        {"Datarate POR word", rfm12bProfile, {"--decode", "C623"}, "",
            ";RFM12B - Datarate Command\n;Set datarate to 9.57854406130268 kbps\nC623\n\n", "", 0},
        {"Configuration, CR LF", rfm12bProfile, {"--decode", "0x80b5", "--crlf"}, "",
            ";RFM12B - Configuration Command\r\n;el : Enable TX register = 1\r\n;ef : Enable RX FIFO buffer = 0\r\n"
            ";Select 915 MHz band\r\n;Select 11 pF crystal load capacitor\r\n80B5\r\n\r\n",
            "", 0},
        {"Power Management in PIC form with a prefix", rfm12bProfile, {"--decode", "--pic", "--prefix", "// ", "8208h"}, "",
            "// RFM12B - Power Management Command\n// er : Enable receiver chain = 0\n"
            "// ebb : Enable baseband circuit = 0\n// et : Enable PLL,PA, TX = 0\n// es : Enable synthesizer = 0\n"
            "// ex : Enable crystal oscillator = 1\n// eb : Enable low battery detector = 0\n"
            "// ew : Enable wake-up timer = 0\n// dc : Disable clock output = 0\n"
            "MOVLW 0x82\t;High Byte\nMOVLW 0x08\t;Low Byte\n\n",
            "", 0},
        {"the band reaches the frequency comment", rfm12bProfile, {"--decode"}, "80D7\nA620\n",
            ";RFM12B - Configuration Command\n;el : Enable TX register = 1\n;ef : Enable RX FIFO buffer = 1\n"
            ";Select 433 MHz band\n;Select 12 pF crystal load capacitor\n80D7\n\n"
            ";RFM12B - Frequency Command\n;Set center frequency to 433.92 MHz\nA620\n\n",
            "", 0},
        {"a huge junk line, then a word", rfm12bProfile, {"--decode", "--no-comments"}, junkLine + " C623\n", "C623\n\n",
            std::string(40, 'x') + "...: not a 16-bit hex word\n", 1},
        {"control characters are not echoed", rfm12bProfile, {"--decode"}, std::string("\x1b[2J\x07\n", 6), "",
            "?[2J?: not a 16-bit hex word\n", 1},
        {"Pellinor header and short comments", rfm12Profile, {"--decode", "--short-comments", "8208"}, "",
            ";RFM12 - Power Management Command\n8208\n\n", "", 0},
        {"Quessel fills in the forced fixed bits", rfm02Profile, {"--decode", "--no-comments", "B0FF"}, "", "B000\n\n", "",
            0},
        {"Quessel listing: the nine POR words, no About page", rfm02Profile, {"--listing", "--no-comments"}, "",
            "8080\n\nC000\n\nA7D0\n\nC800\n\nB000\n\nC200\n\nC400\n\nE000\n\nD2C0\n\n", "", 0},
        // How the arguments are read: an option's value is the next argument
        // whatever it is, "--" ends the options, and an argument is taken as
        // written.
        {"a value that looks like an option", rfm12bProfile, {"--decode", "--short-comments", "--prefix", "--pic", "C623"},
            "", "--picRFM12B - Datarate Command\nC623\n\n", "", 0},
        {"after --, an option is a word", rfm12bProfile, {"--decode", "--no-comments", "--", "--pic", "C623"}, "",
            "C623\n\n", "--pic: not a 16-bit hex word\n", 1},
        {"-5 is a word", rfm12bProfile, {"--decode", "--no-comments", "-5"}, "", "", "-5: not a 16-bit hex word\n", 1},
        {"brackets are part of the word", rfm12bProfile, {"--decode", "--no-comments", "[C623,9850]"}, "", "",
            "[C623: not a 16-bit hex word\n9850]: not a 16-bit hex word\n", 1},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = runTerminal(c.profile(), c.arguments, c.input, "");
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

// The values the modules' data sheets give, as the terminal decodes them:
// one table for each program.
TEST(Terminal, WordsMeanWhatTheModulesDataSheetsSay)
{
    const std::string softwareReset = ";RFM12B - Software Reset Command\nFE00\n\n";
    const LiteralCase tarnwick[] = {
        {"C043 is 2.55 V", rfm12bProfile, {"--decode", "C043"}, "",
            ";RFM12B - LB Det./Clock Div. Command\n;Vlb = 2.55 V\n;Clock output = 1.66 MHz\nC043\n\n", "", 0},
        {"bit 4 of the threshold is named", rfm12bProfile, {"--decode", "C013"}, "",
            ";RFM12B - LB Det./Clock Div. Command\n;Vlb = 4.15 V\n"
            ";v4 = 1: the RFM12B data sheet keeps bit 4 at 0 (V from v3...v0)\n;Clock output = 1 MHz\nC013\n\n",
            "", 0},
        {"E196 is 309.5 ms", rfm12bProfile, {"--decode", "E196"}, "",
            ";RFM12B - Wake-Up Timer Command\n;T wakeup = 309.5 ms\nE196\n\n", "", 0},
        {"FE00 is the software reset", rfm12bProfile, {"--decode", "FE00"}, "", softwareReset, "", 0},
        {"the software reset in PIC form", rfm12bProfile, {"--decode", "--pic", "0xfe00"}, "",
            ";RFM12B - Software Reset Command\nMOVLW 0xFE\t;High Byte\nMOVLW 0x00\t;Low Byte\n\n", "", 0},
        {"another word of R = 30 is a wake-up word that gives no period", rfm12bProfile, {"--decode", "FE01"}, "",
            ";RFM12B - Wake-Up Timer Command\n;T wakeup = 1105954079.22 ms\n"
            ";R = 30 gives no wake-up period on this module (R = 0 to 29)\nFE01\n\n",
            "", 0},
        {"the reset leaves the mantissa that the duty-cycle reads", rfm12bProfile,
            {"--decode", "E1C8", "FE00", "C80E"}, "",
            ";RFM12B - Wake-Up Timer Command\n;T wakeup = 412.5 ms\nE1C8\n\n" + softwareReset
                + ";RFM12B - Low Duty-Cycle Command\n;en : Enable low duty-cycle = 0\n;Duty-cycle = 7.5%\nC80E\n\n",
            "", 0},
        {"a source's reset replaces no wake-up word", rfm12bProfile, {"--decode"},
            "spi(0xE1C8);\nspi(0xFE00); // reset\nspi(0xC80E);\n",
            ";stdin:1\n;RFM12B - Wake-Up Timer Command\n;T wakeup = 412.5 ms\nE1C8\n\n;stdin:2\n" + softwareReset
                + ";stdin:3\n;RFM12B - Low Duty-Cycle Command\n;en : Enable low duty-cycle = 0\n;Duty-cycle = 7.5%\nC80E\n\n",
            "", 0},
    };
    const LiteralCase pellinor[] = {
        {"C043 stays 2.5 V", rfm12Profile, {"--decode", "C043"}, "",
            ";RFM12 - LB Det./Clock Div. Command\n;Vlb = 2.5 V\n;Clock output = 1.66 MHz\nC043\n\n", "", 0},
        {"bit 4 is part of V", rfm12Profile, {"--decode", "C013"}, "",
            ";RFM12 - LB Det./Clock Div. Command\n;Vlb = 4.1 V\n;Clock output = 1 MHz\nC013\n\n", "", 0},
        {"E196 stays 300 ms", rfm12Profile, {"--decode", "E196"}, "",
            ";RFM12 - Wake-Up Timer Command\n;T wakeup = 300 ms\nE196\n\n", "", 0},
        {"FE00 is the software reset", rfm12Profile, {"--decode", "FE00"}, "",
            ";RFM12 - Software Reset Command\nFE00\n\n", "", 0},
        {"FF01 gives M x 2^31 ms, and no period", rfm12Profile, {"--decode", "FF01"}, "",
            ";RFM12 - Wake-Up Timer Command\n;T wakeup = 2147483648 ms\n"
            ";R = 31 gives no wake-up period on this module (R = 0 to 29)\nFF01\n\n",
            "", 0},
    };
    const std::string receiverSetting = ";RFM01 - Receiver Setting Command\n;en : Enable receiver ch. / crystal osc. = 1\n"
                                        ";VDI output = Always on\n";
    const LiteralCase orvanne[] = {
        {"LNA gain code 01 is -14 dB", rfm01Profile, {"--decode", "C0D1"}, "",
            receiverSetting + ";LNA gain = -14 dB\n;RSSI threshold = -103 dBm\n;Effective RSSI threshold = -117 dBm\nC0D1\n\n",
            "", 0},
        {"LNA gain code 10 is -6 dB", rfm01Profile, {"--decode", "C0E7"}, "",
            receiverSetting + ";LNA gain = -6 dB\n;RSSI threshold = -85 dBm\n;Effective RSSI threshold = -91 dBm\nC0E7\n\n",
            "", 0},
        {"fill start code 10 is reserved", rfm01Profile, {"--decode", "CE89"}, "",
            ";RFM01 - FIFO Command\n;ff : FIFO fill = 0\n;fe : Enable 16 Bit FIFO = 1\n"
            ";FIFO fill start condition = Reserved\n;FIFO IT level = 8\nCE89\n\n",
            "", 0},
        {"FE00 is a wake-up word of the receiver", rfm01Profile, {"--decode", "--short-comments", "FE00"}, "",
            ";RFM01 - Wake-Up Timer Command\nFE00\n\n", "", 0},
    };
    for (const auto& table : {std::span<const LiteralCase>(tarnwick), std::span<const LiteralCase>(pellinor),
             std::span<const LiteralCase>(orvanne)}) {
        for (const LiteralCase& c : table) {
            SCOPED_TRACE(std::string(c.profile().title) + ": " + c.name);
            const Result result = runTerminal(c.profile(), c.arguments, c.input, "");
            EXPECT_EQ(result.code, c.code);
            EXPECT_EQ(result.out, c.out);
            EXPECT_EQ(result.err, c.err);
        }
    }
}

struct ArgumentErrorCase {
    std::vector<std::string> arguments;
    const char* message; // the first line on standard error
};

TEST(Terminal, ArgumentErrorsExitWithTwoAndDoNothing)
{
    const ArgumentErrorCase cases[] = {
        {{"--decode", "--bogus", "C623"}, "Tarnwick: unknown option '--bogus'"},
        {{"--listing", "-x"}, "Tarnwick: unknown option '-x'"},
        {{"--decode", "--prefix"}, "Tarnwick: --prefix needs a value (--prefix \"\" for none)"},
        {{"--decode", "--listing"}, "Tarnwick: --decode and --listing cannot be used together"},
        {{"--listing", "--pic", "--decode", "C623"}, "Tarnwick: --decode and --listing cannot be used together"},
        {{"--listing", "C623"}, "Tarnwick: --listing takes no words (found 'C623')"},
        {{"--pic"}, "Tarnwick: say what to do: --decode, --listing, --diff, --import or --pair"},
        {{"--prefix", "C623"}, "Tarnwick: say what to do: --decode, --listing, --diff, --import or --pair"},
        {{"--decode", "--no-comments", "--short-comments", "C623"},
            "Tarnwick: --no-comments and --short-comments cannot be used together"},
        {{"--decode", "C623", "--short-comments", "--prefix"}, "Tarnwick: --prefix needs a value (--prefix \"\" for none)"},
        {{"--decode", "--decode", "--bogus", "--also-bogus"}, "Tarnwick: unknown option '--bogus'"},
        {{"--decode", "C623", "--settings"}, "Tarnwick: --settings needs the name of a file"},
        {{"--listing", "--settings="}, "Tarnwick: --settings needs the name of a file"},
        {{"--decode", "--diff", "a.cfg", "b.cfg"}, "Tarnwick: --decode and --diff cannot be used together"},
        {{"--import", "radio.c", "--listing"}, "Tarnwick: --listing and --import cannot be used together"},
        {{"--diff", "a.cfg"}, "Tarnwick: --diff compares two setups, settings or source files (found 1)"},
        {{"--diff", "a.cfg", "b.cfg", "c.cfg"}, "Tarnwick: --diff compares two setups, settings or source files (found 3)"},
        {{"--import"}, "Tarnwick: --import needs a source file (- for standard input)"},
        {{"--decode", "--dry-run", "C623"}, "Tarnwick: --dry-run goes with --import"},
        {{"--import", "radio.c", "--json"}, "Tarnwick: --json goes with --decode, --listing, --diff or --pair"},
        {{"--decode=C623"}, "Tarnwick: the option '--decode' takes no value"},
        {{"--listing", "--pic=1"}, "Tarnwick: the option '--pic' takes no value"},
        {{"--decod", "C623"}, "Tarnwick: unknown option '--decod'"},
        // An option given twice is told, --prefix as every other.
        {{"--decode", "--prefix", "a", "--prefix", "b"}, "Tarnwick: --prefix: At Most 1 required but received 2"},
        {{"--pair"}, "Tarnwick: --pair: 1 required TEXT missing"},
        // A "--" that an option takes as its value does not end the options.
        {{"--decode", "--prefix", "--", "--pic=1"}, "Tarnwick: the option '--pic' takes no value"},
    };
    for (const ArgumentErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Standard input is never read when the arguments are wrong.
        std::istringstream in("C623\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(rfm12bProfile(), c.arguments, in, out, err, ""), Terminal::kBadArguments);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), std::string(c.message) + "\nTry 'Tarnwick --help' for more information.\n");
        EXPECT_EQ(in.tellg(), 0);
    }
}

TEST(Terminal, HelpListsEveryOptionAndWins)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--decode", "C623", "--help"}, {"--bogus", "--help"}, {"--version", "--help"},
             {"--pic=1", "--help"}, {"--diff", "--help"}, {"-hh"}}) {
        TemporaryFolder folder;
        const Result result = runTerminal(rfm12Profile(), arguments, "C623\n", folder.path());
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind("Usage: Pellinor --decode [WORD...] [OPTION...]\n", 0), 0u) << result.out;
        for (const char* option : {"--decode", "--listing", "--pic", "--no-comments", "--short-comments", "--prefix TEXT",
                 "--crlf", "--settings FILE", "--help", "--version", "Pellinor [QT-OPTION...]", "-platform NAME",
                 "RFM12 command words",
                 "Exit status"})
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
        EXPECT_NE(result.out.find(folder.path() + "/~global.cfg"), std::string::npos);
    }
}

TEST(Terminal, HelpNamesTheKeysOfTheWindow)
{
    TemporaryFolder folder;
    const Result result = runTerminal(rfm12Profile(), {"--help"}, "", folder.path());
    ASSERT_NE(result.out.find("Keys in the window"), std::string::npos) << result.out;
    for (const ShortcutKeys& shortcut : shortcutTable()) {
        // One line per action: its keys, then what they do.
        const std::string keys = "  " + shortcutKeyList(shortcut) + " ";
        const auto line = result.out.find(keys);
        ASSERT_NE(line, std::string::npos) << keys;
        EXPECT_NE(result.out.substr(line, result.out.find('\n', line) - line).find(shortcut.help), std::string::npos)
            << shortcut.help;
    }
}

// The keys that the fields keep for themselves, and Return and Tab, which
// commit a field and move between controls, belong to no shortcut.
TEST(Terminal, ShortcutsLeaveTheFieldsTheirKeys)
{
    std::set<std::string> seen;
    for (const ShortcutKeys& shortcut : shortcutTable()) {
        for (const std::string& key : shortcut.keys) {
            EXPECT_TRUE(seen.insert(key).second) << key << " twice";
            EXPECT_EQ(findShortcut(key), &shortcut) << key;
        }
    }
    for (const char* own : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+A", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Return", "Tab",
             "Shift+Tab", "Ctrl+Return", "Ctrl+Insert", "Shift+Insert", "Shift+Delete", "Escape"})
        EXPECT_EQ(findShortcut(own), nullptr) << own;
}

TEST(Terminal, VersionNamesTheProgramAndWinsOverAllButHelp)
{
    struct VersionCase {
        const ChipProfile& profile;
        std::vector<std::string> arguments;
        const char* expected;
    };
    const VersionCase cases[] = {
        {rfm12bProfile(), {"--version"}, "Tarnwick 1.0.0\n"},
        {rfm12Profile(), {"--version"}, "Pellinor 1.0.4\n"},
        {rfm01Profile(), {"--version"}, "Orvanne 1.0.4\n"},
        {rfm02Profile(), {"--version"}, "Quessel 1.0.4\n"},
        {rfm12bProfile(), {"--decode", "C623", "--version"}, "Tarnwick 1.0.0\n"},
        {rfm12bProfile(), {"--bogus", "--version"}, "Tarnwick 1.0.0\n"},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.expected);
        std::istringstream in("C623\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(c.profile, c.arguments, in, out, err, ""), Terminal::kSuccess);
        EXPECT_EQ(out.str(), c.expected);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(in.tellg(), 0);
    }
}

TEST(Terminal, OnlyItsOwnOptionsOpenIt)
{
    for (const char* option : {"--decode", "--listing", "--help", "-h", "--version", "--pic", "--no-comments", "--short-comments",
             "--crlf", "--prefix", "--prefix=//"})
        EXPECT_TRUE(Terminal::isTerminalOption(option)) << option;
    // Qt's own options, and anything else, still start the window.
    for (const char* other : {"", "C623", "-platform", "--platform", "-style", "--decoder", "decode", "-"})
        EXPECT_FALSE(Terminal::isTerminalOption(other)) << other;
}

// rfm-words finds a module by the registry's names: only the program asked
// for builds its chip. Without those names each program's profile is asked,
// and the entries are the same.
TEST(Terminal, NamingAModuleBuildsOnlyItsOwnProgram)
{
    for (const bool registryNames : {true, false}) {
        SCOPED_TRACE(registryNames ? "with the registry's module names" : "without them");
        PairCheck::Partners partners = pairPartners();
        if (!registryNames)
            partners.modules.clear();
        std::set<std::string> built;
        for (auto& [program, profile] : partners.programs)
            profile = [&built, name = program, make = profile]() -> const ChipProfile& {
                built.insert(name);
                return make();
            };
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::runTool(partners, {"decode", "--module", "rfm12b", "C623"}, in, out, err, false, "test"),
            Terminal::kSuccess);
        EXPECT_EQ(out.str(), ";RFM12B - Datarate Command\n;Set datarate to 9.57854406130268 kbps\nC623\n\n");
        EXPECT_EQ(err.str(), "");
        if (registryNames)
            EXPECT_EQ(built, std::set<std::string>{"Tarnwick"});
        else
            EXPECT_EQ(built.size(), partners.programs.size());
    }
}

TEST(Terminal, TheSettingsOptionIsTakenOutWhereverItStands)
{
    const std::string here = fs::current_path().string();
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> rest;
        std::string file; // "" for none named
        std::string error;
    } cases[] = {
        {{"--settings", "a.cfg", "--decode", "C623"}, {"--decode", "C623"}, here + "/a.cfg", ""},
        {{"--listing", "--settings", "/x/b.cfg"}, {"--listing"}, "/x/b.cfg", ""},
        {{"--decode", "--settings", "/x/b.cfg", "C623"}, {"--decode", "C623"}, "/x/b.cfg", ""},
        {{"--settings=sub/c.cfg", "-platform", "offscreen"}, {"-platform", "offscreen"}, here + "/sub/c.cfg", ""},
        {{"--settings", "a.cfg", "--settings=/x/b.cfg"}, {}, "/x/b.cfg", ""},
        {{"-style", "fusion", "--bogus"}, {"-style", "fusion", "--bogus"}, "", ""},
        {{"--decode", "--", "--settings", "a.cfg"}, {"--decode", "--", "--settings", "a.cfg"}, "", ""},
        {{"--listing", "--settings"}, {"--listing"}, "", "--settings needs the name of a file"},
        {{"--settings=", "--listing"}, {"--listing"}, "", "--settings needs the name of a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments = c.arguments;
        const Outcome<std::optional<SettingsPlace>> named = Terminal::takeSettingsOption(arguments);
        EXPECT_EQ(arguments, c.rest);
        if (!c.error.empty()) {
            ASSERT_FALSE(named);
            EXPECT_EQ(named.failure().message, c.error);
            EXPECT_EQ(named.failure().status, Terminal::kBadArguments);
            continue;
        }
        ASSERT_TRUE(named);
        EXPECT_EQ(named.value() ? named.value()->file : std::string(), c.file);
        if (named.value()) {
            EXPECT_EQ(named.value()->seed, "");
        }
    }
}

// Changes the current folder while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(old_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path old_;
};

std::string fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(Terminal, TheSettingsOptionNamesTheFileThatIsRead)
{
    // The program's own file says C611, the named one C622 and no comments.
    TemporaryFolder own;
    own.writeSettings({"Tarnwick - Config", "~Datarate:C611"});
    TemporaryFolder other;
    const fs::path named = fs::path(other.path()) / "radio.cfg";
    const std::string namedBytes = "Tarnwick - Config\r\n~Datarate:C622\r\n~GenerateComments:0\r\n";
    std::ofstream(named, std::ios::binary) << namedBytes;
    const std::string fromNamed = "8008\n\n8208\n\nA680\n\nC622\n\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool inOtherFolder; // run with the named file's folder as the current one
        std::string outStart;
    } cases[] = {
        {"--settings FILE after the mode", {"--listing", "--settings", named.string()}, false, fromNamed},
        {"--settings=FILE before the mode", {"--settings=" + named.string(), "--listing"}, false, fromNamed},
        {"a relative FILE", {"--listing", "--settings", "radio.cfg"}, true, fromNamed},
        {"its options apply to decoding", {"--decode", "--settings", named.string(), "C623"}, false, "C623\n\n"},
        {"--help names FILE", {"--help", "--settings", "radio.cfg"}, true, "Usage: Tarnwick"},
        {"without it, the program's own file", {"--listing", "--no-comments"}, false, "8008\n\n8208\n\nA680\n\nC611\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CurrentFolder> current;
        if (c.inOtherFolder)
            current.emplace(other.path());
        const Result result = runTerminal(rfm12bProfile(), c.arguments, "", own.path());
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind(c.outStart, 0), 0u) << result.out;
        if (c.arguments.front() == "--help") {
            EXPECT_NE(result.out.find("the settings file " + named.string() + " (never written)"), std::string::npos)
                << result.out;
        }
    }
    // Read, never written.
    EXPECT_EQ(fileBytes(named), namedBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), fs::directory_iterator()), 1);
}

TEST(Terminal, BeforeItsOwnFileExistsAnInstalledProgramReadsTheSharedOne)
{
    TemporaryFolder user;
    user.writeSettings({"Orvanne - Config", "~Datarate:C622", "~GenerateComments:0"});
    const fs::path own = fs::path(user.path()) / "Tarnwick" / "~global.cfg";
    const SettingsPlace place = {own.string(), (fs::path(user.path()) / "~global.cfg").string()};
    const std::string shared = user.settingsBytes();

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Terminal::run(rfm12bProfile(), {"--listing"}, in, out, err, place), Terminal::kSuccess);
    EXPECT_EQ(out.str().rfind("8008\n\n8208\n\nA680\n\nC622\n\n", 0), 0u) << out.str();
    // The terminal writes nothing: the copy is the window's to make.
    EXPECT_FALSE(fs::exists(own.parent_path()));
    EXPECT_EQ(user.settingsBytes(), shared);

    std::ostringstream help;
    EXPECT_EQ(Terminal::run(rfm12bProfile(), {"--help"}, in, help, err, place), Terminal::kSuccess);
    EXPECT_NE(help.str().find("the settings file " + own.string() + ",\nwhich does not exist yet; until it does, from "
                  + place.seed + " (never written)"),
        std::string::npos)
        << help.str();

    // Once the program has its own file, only that one is read.
    fs::create_directories(own.parent_path());
    std::ofstream(own, std::ios::binary) << "~Datarate:C633\r\n~GenerateComments:0\r\n";
    std::ostringstream again;
    EXPECT_EQ(Terminal::run(rfm12bProfile(), {"--listing"}, in, again, err, place), Terminal::kSuccess);
    EXPECT_EQ(again.str().rfind("8008\n\n8208\n\nA680\n\nC633\n\n", 0), 0u) << again.str();
    EXPECT_EQ(err.str(), "");
}

} // namespace

TEST(Terminal, WhatTheUserSeesOnStandardError)
{
    struct ErrorCase {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        bool inputIsTerminal;
        std::string out;
        std::string err;
        int code;
    };
    const ErrorCase cases[] = {
        {"bytes that are not UTF-8 are escaped", {"--decode", "ab\xFF\xC3", "\xC3\xA9t\xC3\xA9"}, "", false, "",
            "ab\\xFF\\xC3: not a 16-bit hex word\n\xC3\xA9t\xC3\xA9: not a 16-bit hex word\n", 1},
        {"typing at the terminal is explained", {"--decode", "--no-comments"}, "C623\n", true, "C623\n\n",
            "Tarnwick: reading command words from standard input until Ctrl+D\n", 0},
        {"no explanation for piped input", {"--decode", "--no-comments"}, "C623\n", false, "C623\n\n", "", 0},
        {"no explanation with words given", {"--decode", "--no-comments", "C623"}, "", true, "C623\n\n", "", 0},
        {"a line break in the prefix stays on one line", {"--decode", "--short-comments", "--prefix", "//\nx\r\n", "C623"},
            "", false, "// x RFM12B - Datarate Command\nC623\n\n", "", 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(rfm12bProfile(), c.arguments, in, out, err, SettingsPlace{}, c.inputIsTerminal), c.code);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(Terminal, ASettingsFileThatIsThereButNotReadIsReported)
{
    TemporaryFolder folder;
    fs::create_directory(fs::path(folder.path()) / "~global.cfg");
    const Result result = runTerminal(rfm12bProfile(), {"--decode", "--no-comments", "C623"}, "", folder.path());
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "C623\n\n");
    EXPECT_EQ(result.err, "Tarnwick: the settings file " + folder.path() +
            "/~global.cfg is not used, the defaults are: The file could not be read: it is not a regular file. "
            "It was left as it is.\n");
    // Help and version read no settings, and say nothing of them.
    EXPECT_EQ(runTerminal(rfm12bProfile(), {"--version"}, "", folder.path()).err, "");
}

TEST(Terminal, OutputThatCannotBeWrittenFailsEveryMode)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"--version"}, {"--decode", "C623"}, {"--listing"}}) {
        SCOPED_TRACE(arguments.front());
        std::istringstream in;
        std::ostream out(nullptr); // every write fails, as on a full disk
        std::ostringstream err;
        EXPECT_EQ(Terminal::run(rfm12bProfile(), arguments, in, out, err, ""), Terminal::kBadWord);
        EXPECT_EQ(err.str(), "Tarnwick: the output could not be written\n");
    }
}

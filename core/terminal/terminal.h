#pragma once

#include "outcome.h"
#include "settingsfolder.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct ChipProfile;

namespace PairCheck {
struct Partners;
}

// The command-line mode of every program and of rfm-words: command words
// decoded, the entries of every command page, two setups compared, source
// words imported into the settings file, two modules' setups paired, written
// to a stream instead of a window. It drives the same Editor that the window
// drives (recognizer with Fill In, then Generate), so both always give the
// same text.
namespace Terminal {

// Exit codes.
inline constexpr int kSuccess = 0;
inline constexpr int kBadWord = 1; // a word was not a command, or not a hex word; a pair check warns
inline constexpr int kBadArguments = 2;

// True when the program's first argument asks for the command-line mode.
bool isTerminalOption(const std::string& argument);

// Takes "--settings FILE" and "--settings=FILE" out of the arguments, in the
// window's mode and in the command-line mode alike, wherever they stand
// before a "--"; of several, the last one counts. Gives the settings file
// that the user named, made absolute (none when none is named), or the error
// of a missing or empty file name, with the status of wrong arguments.
Outcome<std::optional<SettingsPlace>> takeSettingsOption(std::vector<std::string>& arguments);

// Tells of wrong arguments on `err` and gives kBadArguments.
int badArguments(const ChipProfile& profile, const std::string& error, std::ostream& err);

// Runs the command-line mode on the arguments that follow the program name.
// Words to decode come from the arguments, or from `in` when none is given.
// The settings file of `settings` (or the one that "--settings" names) is
// read as the window would read it at start; while it does not exist, its
// seed is read instead. Only "--import" writes it, as the window's save does.
// `inputIsTerminal`: standard input is the user's terminal, where words
// are typed; the user is told how to end them. "--pair" pairs the setup
// with one of the programs of `partners`.
int run(const ChipProfile& profile, std::vector<std::string> arguments, std::istream& in, std::ostream& out,
    std::ostream& err, const SettingsPlace& settings, bool inputIsTerminal = false,
    const PairCheck::Partners* partners = nullptr);
// The same, with "~global.cfg" in `settingsFolder` (an empty folder reads none).
int run(const ChipProfile& profile, const std::vector<std::string>& arguments, std::istream& in,
    std::ostream& out, std::ostream& err, const std::string& settingsFolder);

// rfm-words: every job of the command-line mode for every program of
// `partners`, the module named by "--module" (rfm12b or Tarnwick). Without
// "--settings FILE" no settings file is read: the words start at power-on.
int runTool(const PairCheck::Partners& partners, std::vector<std::string> arguments, std::istream& in,
    std::ostream& out, std::ostream& err, bool inputIsTerminal, const std::string& version);

// rfm-words' man page and its bash completion, made from the same table of
// modes and options as its parser and its help.
void writeToolManPage(const PairCheck::Partners& partners, const std::string& version, const std::string& date,
    std::ostream& out);
void writeToolCompletion(const PairCheck::Partners& partners, std::ostream& out);
// The entries of the OPTIONS section of the programs' man pages.
void writeProgramManOptions(const PairCheck::Partners& partners, std::ostream& out);

} // namespace Terminal

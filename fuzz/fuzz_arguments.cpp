// The command line's reading: whatever the arguments, for a program or for
// rfm-words, reading them ends with options or with one message and the
// status of wrong arguments; every word read is an argument as it was
// written, and every value read is an argument or what follows the '=' of
// one.

#include "fuzzinput.h"
#include "options.h"
#include "terminal.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// An argument: now and then a name of the table (with "=" and more at times),
// else bytes as they come, so that the reading meets its options often.
std::string pickArgument(FuzzInput& in)
{
    const std::vector<Terminal::OptionRow>& options = Terminal::optionTable();
    const std::vector<Terminal::ModeRow>& modes = Terminal::modeTable();
    switch (in.below(6)) {
    case 0: {
        std::string option(options[in.below(options.size())].name);
        if (in.below(4) == 0) {
            option.push_back('=');
            option.append(in.bytes(6));
        }
        return option;
    }
    case 1: {
        const Terminal::ModeRow& mode = modes[in.below(modes.size())];
        return mode.option != nullptr && in.below(2) == 0 ? mode.option : mode.command;
    }
    case 2: {
        if (in.below(2) == 0)
            return "--";
        std::string help("-h");
        help.append(in.bytes(3));
        return help;
    }
    default:
        return in.bytes(12);
    }
}

bool isArgumentOrValue(const std::string& text, const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        if (argument == text)
            return true;
        const auto equals = argument.find('=');
        return equals != std::string::npos && argument.compare(equals + 1, std::string::npos, text) == 0;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    Terminal::Options start;
    start.front = in.below(2) == 0 ? Terminal::Front::Program : Terminal::Front::Words;
    std::vector<std::string> arguments(in.below(10));
    for (std::string& argument : arguments)
        argument = pickArgument(in);
    std::string shown;
    for (const std::string& argument : arguments)
        shown += visible(argument) + ' ';

    const Outcome<Terminal::Options> read = Terminal::parseArguments(arguments, start);
    if (!read) {
        FUZZ_CHECK(!read.failure().message.empty(), shown);
        FUZZ_CHECK(read.failure().status == Terminal::kBadArguments, shown);
        return 0;
    }
    const Terminal::Options& options = read.value();
    FUZZ_CHECK(options.words.size() <= arguments.size(), shown);
    // With help, "-h5" has given the word "-5".
    if (!options.help)
        for (const std::string& word : options.words)
            FUZZ_CHECK(isArgumentOrValue(word, arguments), shown + "word " + visible(word));
    // "--prefix=" is an empty prefix: the one value that no argument spells.
    for (const std::optional<std::string>* value : {&options.module, &options.format, &options.function,
             &options.lines, &options.pair, &options.ppm, &options.runLength, &options.prefix})
        if (*value && !(value == &options.prefix && value->value().empty()))
            FUZZ_CHECK(isArgumentOrValue(**value, arguments), shown + "value " + visible(**value));
    // A mode is chosen, or help or version shows.
    FUZZ_CHECK(options.mode != Terminal::Mode::None || options.help || options.version, shown);
    return 0;
}

#pragma once

#include "chipprofile.h"
#include "sourcewords.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a program takes the words that firmware source writes: which it loads
// into its pages, which it names (reads and data writes of the module), and
// which it holds back because the code does not write them as they stand.
namespace SourceRead {

struct File {
    std::string name;
    std::string_view text;
};

enum class Use {
    Load,        // a word of a command page, written as it stands
    Named,       // a command without a page: the status read, the FIFO read, ...
    Alternative, // another branch writes the same command: the first branch's word counts
    Held,        // not loaded without --force: `reason` says why
    NoCommand,   // no command of this module
};

struct Word {
    SourceWords::Found found;
    Use use = Use::Load;
    int command = -1;                     // the page it belongs to, -1 for none
    const SpecialWord* special = nullptr; // for Named
    std::string reason;                   // for Held and Alternative
};

// The command whose recognition rule `word` meets, -1 for none.
int commandOf(const ChipProfile& profile, CommandWord word);

// Reads the files together, so that the constants of each are known in all,
// each file in turn, and then the defines that no code read writes. Gives
// the names written as constants are (capitals, digits and _) that words
// depend on and no file defines, each once.
std::vector<std::string> read(const ChipProfile& profile, const std::vector<File>& files,
    const SourceWords::Selection& selection, const std::function<void(const Word&)>& onWord);

// "radio.c:12", and the define's place when the word comes from one
// ("radio.c:17, defined at rfm.h:4").
std::string placeOf(const SourceWords::Found& found);

} // namespace SourceRead

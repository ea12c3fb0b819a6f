#include "modes.h"

#include "setups.h"
#include "terminal.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Terminal {

int diff(const ChipProfile& profile, const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<Session> setups[2];
    Notes notes(err, options.json);
    for (int i = 0; i < 2; ++i) {
        const Outcome<SetupText> text = readSetup(options.words[static_cast<std::size_t>(i)], in);
        if (!text) {
            err << text.failure().message << '\n';
            return kBadArguments;
        }
        setups[i] = loadSetup(profile, text.value(), notes, options.front, rulesOf(options));
        if (!setups[i])
            return kBadArguments;
    }
    const std::vector<Change> changes = changesBetween(*setups[0], *setups[1]);
    if (options.json)
        Entries::writeJson(profile, out, notes.withNotes({{"same", changes.empty()}, {"changes", changesJson(profile, changes)}}));
    else
        for (const Change& change : changes)
            out << describe(profile, change) << '\n';
    return changes.empty() ? kSuccess : kBadWord;
}

} // namespace Terminal
